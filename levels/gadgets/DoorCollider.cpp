/*
 * Turns a ball's first pass into queued clone orders and works the queue off frame by frame.
 * OnTriggerEnter2D stores the ball's parent and position in each order, so a clone appears where
 * the ball passed even if that ball has since rolled on or been destroyed. Both spawning modes go
 * through SpawnFront and Spawn, and ballsHashSet keeps balls and clones from being multiplied
 * again here. DoublingDoorController::Awake supplies the multiple, the cool-down and the callback.
 */
#include "levels/gadgets/DoorCollider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"

void DoorCollider::Awake() {
    ballsHashSet.clear();
    cloneBallsQueue.clear();
}

void DoorCollider::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag(BallTag)) {
        return;
    }
    engine::GameObject& ball = other.gameObject();
    if (!ballsHashSet.insert(ball.GetInstanceID()).second) {
        return;
    }
    engine::Transform* parent = ball.transform().parent();
    NeedCloneBall order;
    order.hadParent = parent != nullptr;
    order.ballParent = parent ? &parent->gameObject() : nullptr;
    order.ballPosition = ball.transform().position();
    // Counting starts at 1 because the ball itself is one of the multiple: 3 queues two orders,
    // while 1 or less queues none.
    for (int i = 1; i < doorMultiple; ++i) {
        cloneBallsQueue.push_back(order);
    }
}

void DoorCollider::Update() {
    if (cloneBallsQueue.empty()) {
        return;
    }
    if (newBallcd <= 0.0f) {
        SpawnByHalves();
    } else {
        SpawnByCooldown();
    }
}

void DoorCollider::SpawnByHalves() {
    int taken = 0;
    // The queue shrinks as taken grows, so the loop stops near the middle, rounding up: of 5
    // orders it spawns 3 and leaves 2, and a single order is still spawned, so the queue always
    // drains.
    while (!cloneBallsQueue.empty() && taken < static_cast<int>(cloneBallsQueue.size())) {
        ++taken;
        SpawnFront();
    }
}

void DoorCollider::SpawnByCooldown() {
    // The test is strict and the timer starts at 0, so even the first clone waits until more than
    // newBallcd has built up. A frame that spawns adds no time.
    if (newBallcd < cdNow) {
        cdNow = 0.0f;
        SpawnFront();
    } else {
        cdNow += engine::Time::deltaTime();
    }
}

void DoorCollider::SpawnFront() {
    // Must be a copy: pop_front destroys the element a reference would point to.
    const NeedCloneBall order = cloneBallsQueue.front();
    cloneBallsQueue.pop_front();
    Spawn(order);
}

void DoorCollider::Spawn(const NeedCloneBall& order) {
    const engine::GameObject* original = standardBall.get();
    engine::GameObject* parent = order.ballParent.get();
    // Without a template, or with the ball's level gone, there is nowhere sound to put a clone.
    if (!original || (order.hadParent && !parent)) {
        return;
    }
    engine::GameObject* clone =
        engine::Instantiate(*original, order.ballPosition, engine::Quaternion::identity(),
                            parent ? &parent->transform() : nullptr);
    // The clone starts where the ball crossed the trigger, so its id has to be recorded here,
    // before its own trigger contact is handled, or the gate would multiply it too.
    ballsHashSet.insert(clone->GetInstanceID());
    if (triggrtDoor) {
        triggrtDoor();
    }
}
