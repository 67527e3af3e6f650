/*
 * Adds speed to the z rotation once per Update; at 60 frames a second the default 0.5 makes 30
 * degrees a second.
 */
#include "levels/gadgets/FanRotate.h"

#include "platform/engine/Transform.h"

void FanRotate::Update() {
    transform().Rotate({0.0f, 0.0f, speed});
}
