#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name, its build index (−1 for the persistent scene) and its root objects in
// order. Objects created at run time are added to the active scene.
class Scene {
  public:
    Scene(std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return true; }

    // Root objects in order, inactive ones included.
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

  private:
    friend class Runtime;
    friend class GameObject;
    friend class SceneManager;
    friend class SceneSystem;
    friend class Transform;

    void AddRoot(std::unique_ptr<GameObject> root, int index = -1);
    std::unique_ptr<GameObject> TakeRoot(const GameObject& root);
    int IndexOf(const GameObject& root) const;

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
