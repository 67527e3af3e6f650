#pragma once

namespace engine {

// Registers every interface component and its editor fields, so that panels can be written as
// scene and template documents. Call once at start-up (again is harmless).
void RegisterUITypes();

}  // namespace engine
