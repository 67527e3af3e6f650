/*
 * Keeps a queue of inactive objects that FillPool and ReturnPool feed and GetFromPool drains. New
 * copies enter through ReturnPool too, so fresh and used objects get the same rest state.
 * Handed-out objects remain children of the pool, which is how AllObjectReturnToPool finds them
 * again.
 */
#include "core/PoolManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Pooled bodies rest: a returned 3D rigid body becomes kinematic and its capsule collider is
// switched off. Handing the object out again does not undo this; callers do when they need it.
void StopPhysics(engine::GameObject& pooled) {
    if (auto* body = pooled.GetComponent<engine::Rigidbody>()) {
        body->setIsKinematic(true);
    }
    if (auto* capsule = pooled.GetComponent<engine::CapsuleCollider>()) {
        capsule->setEnabled(false);
    }
}

}  // namespace

// Template and position handles are copied, so both pools build from the same originals.
PoolManager::PoolManager(const PoolManager& other)
    : Component(other),
      templates(other.templates),
      objectsCount(other.objectsCount),
      bornPos(other.bornPos) {}

void PoolManager::FillPool() {
    if (templates.empty()) {
        engine::Debug::LogError(ToString() + ": the pool has no templates to copy");
        return;
    }
    // A missing template costs one copy and the batch goes on; an objectsCount of zero or less
    // adds nothing.
    for (int i = 0; i < objectsCount; ++i) {
        const engine::GameObject* original = PickTemplate();
        if (!original) {
            engine::Debug::LogError(ToString() + ": a template of the pool is missing");
            continue;
        }
        ReturnPool(engine::Instantiate(*original, &transform()));
    }
}

const engine::GameObject* PoolManager::PickTemplate() const {
    if (templates.size() == 1) {
        return templates.front().get();
    }
    // The upper bound is exclusive: three templates give an index from 0 to 2.
    return templates[static_cast<std::size_t>(
                         engine::Random::Range(0, static_cast<int>(templates.size())))]
        .get();
}

engine::GameObject* PoolManager::GetFromPool() {
    engine::GameObject* pooled = TakeAvailable();
    if (!pooled) {
        // One refill is tried. The queue can still be empty afterwards, when templates are missing
        // or objectsCount is 0.
        FillPool();
        pooled = TakeAvailable();
    }
    if (!pooled) {
        engine::Debug::LogError(ToString() + ": nothing to hand out (no templates or no batch)");
        return nullptr;
    }
    // Placed before activation, so code that runs on enabling already sees the new position.
    if (const engine::GameObject* at = bornPos.get()) {
        pooled->transform().setPosition(at->transform().position());
    }
    pooled->SetActive(true);
    RenameFirstChild(*pooled);
    return pooled;
}

// Objects destroyed while they waited in the queue are skipped.
engine::GameObject* PoolManager::TakeAvailable() {
    while (!availableObjects.empty()) {
        engine::GameObject* next = availableObjects.front().get();
        // The entry is removed before it is checked, so dead handles leave the queue as well.
        availableObjects.pop_front();
        if (next) {
            return next;
        }
    }
    return nullptr;
}

void PoolManager::RenameFirstChild(engine::GameObject& object) {
    if (engine::GameObject* first = object.child(0)) {
        // The digits are added to the current name, so they pile up over hand-outs: "Ball" may
        // become "Ball17" and later "Ball1742". Don't look this child up by its original name.
        first->setName(first->name() +
                       std::to_string(engine::Random::Range(0, std::numeric_limits<int>::max())));
    }
}

void PoolManager::ReturnPool(engine::GameObject* gameObject) {
    if (!gameObject) {
        return;
    }
    StopPhysics(*gameObject);
    // The subclass hook runs while the object is still active and under its current parent.
    ResetPooledObject(*gameObject);
    gameObject->SetActive(false);
    // Brings back an object that was moved elsewhere while in use; AllObjectReturnToPool looks
    // only at the pool's children.
    gameObject->SetParent(&this->gameObject());
    // An object returned twice would otherwise be handed out twice while in use once.
    if (!IsQueued(*gameObject)) {
        availableObjects.emplace_back(gameObject);
    }
    engine::Debug::Log(gameObject->name() + "ReturnPool返回对象池");
}

// Scans the whole queue, so each return costs time in proportion to the number of waiting objects.
bool PoolManager::IsQueued(const engine::GameObject& object) const {
    return std::any_of(availableObjects.begin(), availableObjects.end(),
                       [&](const engine::Handle<engine::GameObject>& h) { return h == &object; });
}

void PoolManager::AllObjectReturnToPool() {
    engine::GameObject& pool = gameObject();
    std::vector<engine::Handle<engine::GameObject>> children;
    for (const auto& child : pool.children()) {
        children.emplace_back(child.get());
    }
    // Returning one object runs its OnDisable, which may change its siblings.
    for (const auto& child : children) {
        engine::GameObject* go = child.get();
        // Checked again for each child, since an earlier return may have destroyed, moved or
        // deactivated it. While the pool itself is inactive no child passes, and nothing is
        // returned.
        if (go && go->parent() == &pool && go->activeInHierarchy()) {
            ReturnPool(go);
        }
    }
}

void PoolManager::DelayGetFromPool() {
    const int seconds = engine::Random::Range(3, 10);
    Invoke("GetFromPool", static_cast<float>(seconds), [this] { GetFromPool(); });
}

void PoolManager::DelayAllObjectReturnToPool() {
    Invoke("AllObjectReturnToPool", 0.5f, [this] { AllObjectReturnToPool(); });
}
