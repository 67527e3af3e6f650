/*
 * Turns the object by the axis times the speed on each physics step.
 */
#include "levels/gadgets/MyRotate.h"

#include "platform/engine/Transform.h"

void MyRotate::FixedUpdate() {
    transform().Rotate(dir * speed);
}
