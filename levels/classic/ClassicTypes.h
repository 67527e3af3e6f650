#pragma once

// Registers the older ball-game core's components, its ball asset and the handlers its scenes
// bind, and makes its game manager the source of the terrain's obstacle level.
void RegisterClassicTypes();
