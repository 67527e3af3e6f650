#pragma once

namespace engine {

// Registers the editor tween-animation component and its fields with the type registry.
void RegisterTweenTypes();

}  // namespace engine
