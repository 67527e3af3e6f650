/*
 * Polls the particle systems gathered at the start and gives the object back to the registered
 * pool when all have stopped. The pool is one handle shared by every instance in the process.
 */
#include "core/ParticleAutoDestruction.h"

#include <algorithm>

#include "core/PoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace {
engine::Handle<PoolManager> visitorEffectPool;
}

void ParticleAutoDestruction::SetVisitorEffectPool(PoolManager* pool) {
    visitorEffectPool = pool;
}

PoolManager* ParticleAutoDestruction::VisitorEffectPool() {
    return visitorEffectPool.get();
}

void ParticleAutoDestruction::Start() {
    systems_.clear();
    for (engine::ParticleSystem* system :
         gameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
        systems_.emplace_back(system);
    }
}

void ParticleAutoDestruction::Update() {
    if (notBackToPool || !AllStopped()) {
        return;
    }
    // The pool is looked up on every update, so an effect that finished before a pool was
    // registered still goes back afterwards.
    if (PoolManager* pool = VisitorEffectPool()) {
        pool->ReturnPool(&gameObject());
    }
}

// A system destroyed since the start counts as stopped.
bool ParticleAutoDestruction::AllStopped() const {
    // An empty list counts as all stopped, which is why an effect without systems returns at once.
    return std::all_of(systems_.begin(), systems_.end(),
                       [](const engine::Handle<engine::ParticleSystem>& system) {
                           return !system || system->isStopped();
                       });
}
