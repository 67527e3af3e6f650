#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

// Bad content in a scene, template or data file. The message names the file, the object and
// the field.
class AssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// State of reading one document: where we are (for messages), the objects by document id and
// by path, and the references to resolve once the whole tree exists.
class LoadContext {
  public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    std::string objectPath;  // "Root/Child" of the object being read
    std::string field;       // field being read
    int depth = 0;           // nesting of the object being read

    [[noreturn]] void Fail(const std::string& what) const {
        std::string where = file_;
        if (!objectPath.empty()) {
            where += ": object '" + objectPath + "'";
        }
        if (!field.empty()) {
            where += ", field '" + field + "'";
        }
        throw AssetError(where + ": " + what);
    }

    void AddId(const std::string& id, GameObject& object) { ids_[id] = &object; }
    void AddRoot(GameObject& root) { roots_.push_back(&root); }
    GameObject* FindId(const std::string& id) const {
        const auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : it->second;
    }
    // "Root/Child/Grandchild", starting with the name of one of the document's roots.
    GameObject* FindPath(const std::string& path) const;

    void Defer(std::function<void()> resolve) { deferred_.push_back(std::move(resolve)); }
    void ResolveDeferred() {
        for (auto& resolve : deferred_) {
            resolve();
        }
        deferred_.clear();
    }

  private:
    std::string file_;
    std::unordered_map<std::string, GameObject*> ids_;
    std::vector<GameObject*> roots_;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace engine
