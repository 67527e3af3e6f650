/*
 * Finds templates and assets by resource path and remembers them for the run. The static calls go
 * to the current Runtime's ResourceCache, which looks in its maps before the file system, so an
 * entry registered by code stands in for a file of the same path. The shape of the JSON decides
 * whether a file is a template or an asset. Folder loads collect paths with List, then load each
 * through the single-path call and drop those that give nothing.
 */
#include "platform/engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneLoader.h"

namespace engine {

namespace {
namespace fs = std::filesystem;

// The per-run cache; a service so that every test run starts from the files again.
class ResourceCache : public RuntimeService {
  public:
    explicit ResourceCache(Runtime& runtime)
        : root_(runtime.options().assetsDir.empty() ? fs::path()
                                                    : runtime.options().assetsDir / "resources") {}

    const GameObject* Template(const std::string& path) {
        if (const auto it = templates_.find(path); it != templates_.end()) {
            return it->second.get();
        }
        std::unique_ptr<GameObject> loaded;
        if (const auto file = FileOf(path)) {
            try {
                const auto json = SceneLoader::ReadJsonFile(*file);
                // Asset() makes the same test to accept what is refused here, so the two must
                // change together.
                if (json.is_object() && json.contains("type") && !json.contains("components") &&
                    !json.contains("name")) {
                    return nullptr;  // a data asset, not a template
                }
                loaded = SceneLoader::LoadObject(json, file->string());
            } catch (const std::exception& error) {
                Debug::LogError(error.what());
            }
        }
        const GameObject* raw = loaded.get();
        // A null is stored too, so a missing or broken file is not tried again and its error is
        // logged once.
        templates_[path] = std::move(loaded);
        return raw;
    }

    std::shared_ptr<ScriptableObject> Asset(const std::string& path) {
        if (const auto it = assets_.find(path); it != assets_.end()) {
            return it->second;
        }
        std::shared_ptr<ScriptableObject> loaded;
        if (const auto file = FileOf(path)) {
            try {
                const auto json = SceneLoader::ReadJsonFile(*file);
                if (json.is_object() && json.contains("type") && !json.contains("components") &&
                    !json.contains("name")) {
                    loaded = SceneLoader::LoadAsset(json, file->string());
                    // Named after the last part of the path: "Config/NetworkConfig" gives
                    // "NetworkConfig".
                    loaded->setName(fs::path(path).filename().string());
                }
            } catch (const std::exception& error) {
                Debug::LogError(error.what());
            }
        }
        assets_[path] = loaded;
        return loaded;
    }

    // Paths directly inside a folder, files and registered entries, sorted by name.
    std::vector<std::string> List(const std::string& folder) {
        std::set<std::string> paths;
        const std::string prefix = folder.empty() ? "" : folder + "/";
        // For folder "Level" the prefix is "Level/": "Level/Level3" passes, "Level/Old/Level3"
        // fails on its second slash. An empty folder takes only paths without a slash.
        const auto direct = [&](const std::string& p) {
            return p.rfind(prefix, 0) == 0 && p.find('/', prefix.size()) == std::string::npos;
        };
        for (const auto& [p, t] : templates_) {
            // Null entries are remembered misses, not resources.
            if (t && direct(p)) {
                paths.insert(p);
            }
        }
        for (const auto& [p, a] : assets_) {
            if (a && direct(p)) {
                paths.insert(p);
            }
        }
        if (!root_.empty()) {
            std::error_code ec;
            const fs::path dir = root_ / folder;
            // A folder that does not exist sets ec and gives an empty range, which leaves just the
            // map entries.
            for (const auto& entry : fs::directory_iterator(dir, ec)) {
                if (entry.is_regular_file() && entry.path().extension() == ".json") {
                    paths.insert(prefix + entry.path().stem().string());
                }
            }
        }
        std::vector<std::string> sorted(paths.begin(), paths.end());
        std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
            return fs::path(a).filename().string() < fs::path(b).filename().string();
        });
        return sorted;
    }

    std::map<std::string, std::unique_ptr<GameObject>> templates_;
    std::map<std::string, std::shared_ptr<ScriptableObject>> assets_;

  private:
    std::optional<fs::path> FileOf(const std::string& path) const {
        // Without an assets folder only registered entries can be found. A path with ".." anywhere
        // in it counts as missing.
        if (root_.empty() || path.empty() || path.find("..") != std::string::npos) {
            return std::nullopt;
        }
        // Appended, because replace_extension would cut a name at its dot: "a.b" becomes
        // "a.b.json", and List gets "a.b" back from the stem.
        const fs::path file = root_ / (path + ".json");
        std::error_code ec;
        return fs::is_regular_file(file, ec) ? std::optional<fs::path>(file) : std::nullopt;
    }

    fs::path root_;
};

// Runtime::Current throws std::logic_error when no runtime is running, so every Resources call
// needs one.
ResourceCache& Cache() {
    return Runtime::Current().Service<ResourceCache>();
}
}  // namespace

const GameObject* Resources::LoadTemplate(std::string_view path) {
    return Cache().Template(std::string(path));
}

std::vector<const GameObject*> Resources::LoadAllTemplates(std::string_view folder) {
    std::vector<const GameObject*> out;
    for (const std::string& path : Cache().List(std::string(folder))) {
        if (const GameObject* t = Cache().Template(path)) {
            out.push_back(t);
        }
    }
    return out;
}

std::shared_ptr<ScriptableObject> Resources::LoadAsset(std::string_view path) {
    return Cache().Asset(std::string(path));
}

std::vector<std::shared_ptr<ScriptableObject>> Resources::LoadAllAssets(std::string_view folder) {
    std::vector<std::shared_ptr<ScriptableObject>> out;
    for (const std::string& path : Cache().List(std::string(folder))) {
        if (auto a = Cache().Asset(path)) {
            out.push_back(std::move(a));
        }
    }
    return out;
}

// Replaces what the path held, a remembered miss included, and frees an earlier template.
void Resources::RegisterTemplate(std::string path, std::unique_ptr<GameObject> root) {
    Cache().templates_[std::move(path)] = std::move(root);
}

void Resources::RegisterAsset(std::string path, std::shared_ptr<ScriptableObject> asset) {
    // A name the asset already has is kept. This must come before path is moved from below.
    if (asset && asset->name().empty()) {
        asset->setName(std::filesystem::path(path).filename().string());
    }
    Cache().assets_[std::move(path)] = std::move(asset);
}

}  // namespace engine
