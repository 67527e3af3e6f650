#pragma once

// Registers the editor fields of the park's moving parts (the avatar, its joystick and camera,
// the visitors and their pools) with engine::TypeRegistry.
void RegisterParkMotionTypes();
