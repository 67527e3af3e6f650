#pragma once

namespace engine {

// Editor fields of PathGrid and PathAgent.
void RegisterNavigationTypes();

}  // namespace engine
