#pragma once
// Hands a pooled effect back to the park's visitor-effect pool once every particle system that
// was playing under it when it started has stopped (at once when there was none). With
// notBackToPool set, or while no visitor-effect pool exists, it leaves its object alone.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class PoolManager;

namespace engine {
class ParticleSystem;
}

class ParticleAutoDestruction : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "ParticleAutoDestruction";

    bool notBackToPool = false;

    // The pool finished effects go back to: the park's visitor-effect pool registers itself
    // here when it wakes. Held weakly, so a pool that is gone reads as none.
    static void SetVisitorEffectPool(PoolManager* pool);
    static PoolManager* VisitorEffectPool();

    void Start() override;
    void Update() override;

  private:
    bool AllStopped() const;

    std::vector<engine::Handle<engine::ParticleSystem>> systems_;
};
