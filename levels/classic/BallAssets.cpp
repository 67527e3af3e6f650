/*
 * Holds a single surviving instance and hands out its selected mesh.
 */
#include "levels/classic/BallAssets.h"

#include "platform/engine/World.h"

void BallAssets::Awake() {
    // A later copy destroys its own object and returns before it can replace the registered one.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::DontDestroyOnLoad(gameObject());
}

std::shared_ptr<engine::Mesh> BallAssets::ballMesh() const {
    if (meshIndex < 0 || meshIndex >= static_cast<int>(meshes.size())) {
        return nullptr;
    }
    return meshes[static_cast<std::size_t>(meshIndex)];
}
