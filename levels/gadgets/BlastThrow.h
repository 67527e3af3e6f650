#pragma once
// What a blast does to a ball near it: a ball that rolled from the start is thrown straight away
// from the blast at `force` minus its distance (units per second), with gravity back on; balls
// that started asleep stay put, even when woken since. Shared by the bombs and the small drills.
#include "platform/engine/GameObject.h"
#include "platform/math/Vector3.h"

void ThrowBallFromBlast(engine::Vector3 blast, engine::GameObject& ball, float force);
