/*
 * Fills the visitor pool and resets visitors by their moving body, which would otherwise start the
 * next visit where the last one ended.
 */
#include "park/TouristAIPool.h"

#include "park/AIBehaviour.h"
#include "platform/engine/Transform.h"

void TouristAIPool::Awake() {
    instance_ = this;
    FillPool();
}

void TouristAIPool::ResetPooledObject(engine::GameObject& pooled) {
    if (const AIBehaviour* visitor = pooled.GetComponent<AIBehaviour>()) {
        if (engine::GameObject* body = visitor->movementTrans.get()) {
            body->transform().setLocalPosition(engine::Vector3::zero());
        }
    }
}
