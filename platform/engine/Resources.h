#pragma once
// Assets by resource path ("Level/Level3", "Config/NetworkConfig"): files under
// <assets>/resources/<path>.json, or ones registered by code. Each path is read once per run and
// shared. A missing path gives none; a broken file gives none and logs an error naming it.
// LoadAll lists a folder in the order of file names (byte order), which is stable.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ScriptableObject.h"

namespace engine {

class GameObject;

class Resources {
  public:
    // A template: instantiate it to use it; the template itself never runs callbacks.
    static const GameObject* LoadTemplate(std::string_view path);
    static std::vector<const GameObject*> LoadAllTemplates(std::string_view folder);

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path));
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& asset : LoadAllAssets(folder)) {
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) {
                out.push_back(std::move(typed));
            }
        }
        return out;
    }

    static void RegisterTemplate(std::string path, std::unique_ptr<GameObject> root);
    static void RegisterAsset(std::string path, std::shared_ptr<ScriptableObject> asset);

  private:
    static std::shared_ptr<ScriptableObject> LoadAsset(std::string_view path);
    static std::vector<std::shared_ptr<ScriptableObject>> LoadAllAssets(std::string_view folder);
};

}  // namespace engine
