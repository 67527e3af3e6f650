/*
 * Turns the object about its z axis once per rendered frame.
 */
#include "levels/gadgets/MyRotatingMill.h"

#include "platform/engine/Transform.h"

void MyRotatingMill::Update() {
    transform().Rotate({0.0f, 0.0f, speed});
}
