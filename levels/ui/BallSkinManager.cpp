/*
 * Registers the component on waking in a function-local handle, from which Instance hands it out;
 * a later one that wakes takes its place.
 */
#include "levels/ui/BallSkinManager.h"

#include "platform/engine/Handle.h"
#include "platform/engine/World.h"

namespace {

engine::Handle<BallSkinManager>& Registered() {
    static engine::Handle<BallSkinManager> instance;
    return instance;
}

}  // namespace

BallSkinManager* BallSkinManager::Instance() {
    return Registered().get();
}

void BallSkinManager::Awake() {
    Registered() = this;
    // Without it, loading another scene would destroy the registered object.
    engine::DontDestroyOnLoad(gameObject());
}

std::shared_ptr<engine::Material> BallSkinManager::Material(int index) const {
    if (index < 0 || index >= static_cast<int>(ballMat.size())) {
        return nullptr;
    }
    return ballMat[static_cast<std::size_t>(index)];
}
