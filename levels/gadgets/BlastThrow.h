#pragma once
// What a blast does to what is near it, shared by the bombs and the small drills.
#include "platform/engine/GameObject.h"
#include "platform/math/Vector3.h"

// A ball that rolled from the start is thrown straight away from the blast at `force` minus its
// distance (units per second), with gravity back on; balls that started asleep stay put, even
// when woken since.
void ThrowBallFromBlast(engine::Vector3 blast, engine::GameObject& ball, float force);

// Scenery that has lost its flat collider becomes a falling 3D piece (a box collider and a body
// with gravity), blown by an explosion of `force` from `lift` in front of the blast, radius 5.
void BlowIntoDebris(engine::GameObject& piece, engine::Vector3 blast, float force, float lift);
