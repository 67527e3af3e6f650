#pragma once
// Shared assets by key for one run: materials, sprites, textures, meshes and audio clips that
// scenes and code name by a short key ("Ball Red", "Fill"). Every user of a key gets the same
// object, so changing a shared material's colour recolours everything that uses it.
//
// A key is looked up in this order:
//   1. assets registered by code under that key;
//   2. a loader that code installed for the kind (e.g. meshes from files);
//   3. for data-asset kinds (Load<T>): the resource at the key's path, then the resource of
//      that name in the kind's folder ("Materials/<key>", "Audio/<key>" ...).
// A found asset is kept under its key for the rest of the run.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ScriptableObject.h"

namespace engine {

class AssetTable : public RuntimeService {
  public:
    explicit AssetTable(Runtime& runtime) {}

    static AssetTable& Current() { return Runtime::Current().Service<AssetTable>(); }

    // Registering again under the same key replaces the entry (later lookups only).
    template <class T>
    void Register(std::string key, std::shared_ptr<T> asset) {
        Table<T>().assets[std::move(key)] = std::move(asset);
    }
    template <class T>
    void SetLoader(std::function<std::shared_ptr<T>(const std::string& key)> loader) {
        Table<T>().loader = [loader = std::move(loader)](const std::string& key) {
            return std::shared_ptr<void>(loader(key));
        };
    }
    // Registered assets and the kind's loader; works for kinds only declared here (meshes).
    template <class T>
    std::shared_ptr<T> Find(std::string_view key) {
        return std::static_pointer_cast<T>(FindIn(Table<T>(), std::string(key)));
    }
    // Find, then the data files of the resource folder.
    template <class T>
    std::shared_ptr<T> Load(std::string_view key, std::string_view folder) {
        static_assert(std::is_base_of_v<ScriptableObject, T>, "data assets only");
        if (auto found = Find<T>(key)) {
            return found;
        }
        std::shared_ptr<T> loaded = Resources::Load<T>(key);
        if (!loaded && !folder.empty()) {
            loaded = Resources::Load<T>(std::string(folder) + "/" + std::string(key));
        }
        if (loaded) {
            Register<T>(std::string(key), loaded);
        }
        return loaded;
    }

  private:
    struct KindTable {
        std::unordered_map<std::string, std::shared_ptr<void>> assets;
        std::function<std::shared_ptr<void>(const std::string&)> loader;
    };
    // One tag address per kind; usable with kinds that are only declared.
    template <class T>
    static const void* KindOf() {
        static const char tag = 0;
        return &tag;
    }
    template <class T>
    KindTable& Table() {
        return kinds_[KindOf<T>()];
    }
    static std::shared_ptr<void> FindIn(KindTable& table, const std::string& key);

    std::unordered_map<const void*, KindTable> kinds_;
};

}  // namespace engine
