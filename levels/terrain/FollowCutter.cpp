/*
 * Trails a target object while the pointer is held and cuts the terrain at its own position, not
 * the target's. A press jumps straight to the target, so no cut is dragged over from where the
 * last touch ended. It runs in the late update, after the frame's ordinary updates have moved the
 * target.
 */
#include "levels/terrain/FollowCutter.h"

#include <cmath>

#include "levels/terrain/LevelManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Vector3.h"

using engine::Vector3;

void FollowCutter::LateUpdate() {
    const engine::GameObject* to = target.get();
    if (!to) {
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        JumpToTarget(*to);
    }
    if (engine::Input::GetMouseButton(0)) {
        MoveTowardTarget(*to);
        CutActiveRegions();
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        JumpToTarget(*to);
    }
}

void FollowCutter::JumpToTarget(const engine::GameObject& to) {
    transform().setPosition(to.transform().position());
}

void FollowCutter::MoveTowardTarget(const engine::GameObject& to) {
    // A longer duration means a smaller step: doubling it halves the distance covered per frame.
    const float step = engine::Time::deltaTime() / lerpDuration * kSpeedPerUnitDuration;
    // A frozen frame with no duration (0 / 0) would move the cutter to nowhere for good.
    if (std::isnan(step)) {
        return;
    }
    transform().setPosition(
        Vector3::MoveTowards(transform().position(), to.transform().position(), step));
}

void FollowCutter::CutActiveRegions() const {
    // Does not refresh the active regions itself; it cuts whichever ones the manager currently
    // holds.
    if (const LevelManager* manager = LevelManager::Instance()) {
        manager->CutActiveRegions(transform().position(), radius);
    }
}
