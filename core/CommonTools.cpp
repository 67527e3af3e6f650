#include "core/CommonTools.h"

#include "platform/engine/SceneManager.h"

engine::GameObject* CommonTools::FindSceneRoot(std::string_view name) {
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        if (root->name() == name) {
            return root;
        }
    }
    return nullptr;
}
