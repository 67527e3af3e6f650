/*
 * Moves the drill toward the end mark by speed times the frame time and lifts it back to the start
 * mark's height once it is down. Both marks are read anew each frame, so they may move. Without an
 * end mark the drill stands still; without a start mark it stays at the end.
 */
#include "levels/gadgets/DrillMove.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void DrillMove::Update() {
    const engine::GameObject* end = endPos.get();
    if (!end) {
        return;
    }
    engine::Transform& t = transform();
    const engine::Vector3 target = end->transform().position();
    t.setPosition(
        engine::Vector3::MoveTowards(t.position(), target, speed * engine::Time::deltaTime()));
    const engine::GameObject* start = startPos.get();
    // MoveTowards stops exactly on the target instead of passing it, so the height test is met on
    // arrival. Only y is reset; x and z stay as they were reached.
    if (start && t.position().y <= target.y) {
        const engine::Vector3 at = t.position();
        t.setPosition({at.x, start->transform().position().y, at.z});
    }
}
