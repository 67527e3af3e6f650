/*
 * Finds root objects by name in the active scene and converts local times to Unix seconds through
 * the current wall clock.
 */
#include "core/CommonTools.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/WallClock.h"

engine::GameObject* CommonTools::FindSceneRoot(std::string_view name) {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        if (root->name() == name) {
            return root;
        }
    }
    return nullptr;
}

std::int64_t CommonTools::ConvertTimeStamp(const engine::LocalDateTime& time) {
    return engine::WallClock::Current()->ToUnixSeconds(time);
}

std::int64_t CommonTools::DefaultTimeStamp() {
    // Converts 0 to local time and back, so the zone offset cancels out.
    return ConvertTimeStamp(engine::WallClock::Current()->ToLocal(0));
}
