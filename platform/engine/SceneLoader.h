#pragma once
// Reads scenes, templates and data assets from JSON documents.
//
// An object:
//   { "name": "GameInit", "id": "init", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "GameInit", "enabled": true, "fields": { ... } } ],
//     "children": [ ... ] }
// or a copy of a template from resources, with overrides of the same keys:
//   { "template": "Level/Level1", "name": "Level", "position": [0, 2, 0] }
// ("components" and "children" add to the copy); "set" gives field values to components the
// object already has, on itself or on a child by path (a template copy's own components):
//   { "template": "Park/Player", "set": [ { "type": "PlayerMoveBehaviour",
//       "fields": { "joyStickPanel": { "path": "Canvas/JoyStickPanel" } } },
//     { "path": "Animator", "type": "Animator", "fields": { "speed": 2 } } ] }
// A scene: { "objects": [ ... ] }. A template: one object. A data asset:
//   { "type": "BallSkinInfo", "fields": { ... } }
// Positions and rotations are local (rotation in Euler degrees).
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/LoadContext.h"

namespace engine {

class GameObject;
class Object;
class ScriptableObject;
struct TypeInfo;

class SceneLoader {
  public:
    // How deep objects may be nested in one document. Reading a document recurses once per
    // level, so a deeper file is refused with an error naming it instead of overflowing the
    // stack; real scenes are a handful of levels deep. (The engine's own walks over a built
    // tree take any depth.)
    static constexpr int kMaxDepth = 1000;

    // Every root of a scene document, detached and without callbacks.
    static std::vector<std::unique_ptr<GameObject>> LoadScene(const nlohmann::json& document,
                                                              const std::string& file);
    static std::vector<std::unique_ptr<GameObject>> LoadSceneFile(
        const std::filesystem::path& path);
    // One object document (a template).
    static std::unique_ptr<GameObject> LoadObject(const nlohmann::json& document,
                                                  const std::string& file);
    static std::shared_ptr<ScriptableObject> LoadAsset(const nlohmann::json& document,
                                                       const std::string& file);
    static nlohmann::json ReadJsonFile(const std::filesystem::path& path);

  private:
    static std::unique_ptr<GameObject> ReadObject(const nlohmann::json& j, LoadContext& ctx,
                                                  const std::string& parentPath);
    static void ReadComponent(const nlohmann::json& j, GameObject& go, LoadContext& ctx);
    static void ReadSettings(const nlohmann::json& entries, GameObject& go, LoadContext& ctx);
    static void ReadFields(const nlohmann::json& fields, Object& target, const TypeInfo& info,
                           LoadContext& ctx);
};

}  // namespace engine
