/*
 * Steers a walking figure through a marker that gives the destination and an agent that is
 * switched on to walk and off to turn in place. Both SetTargetPosition overloads enable the agent
 * and move the marker, SetRotation disables it, and IsReachedTargetPoint compares body and marker.
 * Empty handles are skipped, so a partly wired figure does nothing instead of failing.
 */
#include "park/AIBehaviour.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/PathAgent.h"
#include "platform/render/Animator.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Tweens.h"

void AIBehaviour::EnableAgent(bool on) {
    if (engine::PathAgent* a = agent.get()) {
        a->setEnabled(on);
    }
}

void AIBehaviour::PutMarker(engine::Vector3 point) {
    if (engine::GameObject* marker = pathTargetTrans.get()) {
        marker->transform().setPosition({point.x, 0.0f, point.z});
    }
}

void AIBehaviour::SetTargetPosition(engine::Vector3 point) {
    // SetRotation leaves the agent off, so a new destination has to switch it on again.
    EnableAgent(true);
    PutMarker(point);
}

void AIBehaviour::SetTargetPosition(engine::Transform& target) {
    targetTrans = &target.gameObject();
    const engine::Transform* parent = target.parent();
    // A target without a parent clears the name, so none is left from an earlier target.
    targetName = parent ? parent->gameObject().name() : std::string();
    EnableAgent(true);
    PutMarker(target.position());
}

void AIBehaviour::SetBasePosition(engine::Vector3 point) {
    if (engine::GameObject* body = movementTrans.get()) {
        body->transform().setPosition(point);
    }
}

void AIBehaviour::SetRotation(engine::Vector3 rotation) {
    // The agent goes off first, or it could turn the body against the tween.
    EnableAgent(false);
    engine::GameObject* body = movementTrans.get();
    if (!body) {
        return;
    }
    engine::Transform& t = body->transform();
    engine::Tweens::ToRotation([&t] { return t.rotation(); },
                               [&t](engine::Quaternion q) { t.setRotation(q); }, rotation,
                               kTurnSeconds, engine::RotateMode::Fast)
        .SetTarget(*body);
}

bool AIBehaviour::IsReachedTargetPoint() const {
    const engine::GameObject* body = movementTrans.get();
    const engine::GameObject* marker = pathTargetTrans.get();
    if (!body || !marker) {
        return false;
    }
    const engine::Vector3 a = body->transform().position();
    const engine::Vector3 b = marker->transform().position();
    // The limit is exclusive: offsets of 0.3 in x and 0.3 in z give about 0.42, which counts as
    // reached.
    return std::hypot(a.x - b.x, a.z - b.z) < kReachedDistance;
}
