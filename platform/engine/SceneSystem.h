#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Event.h"

namespace engine {

class GameObject;
class Runtime;
class Scene;

enum class LoadSceneMode { Single, Additive };

// Builds the root objects of a scene (detached, no callbacks yet).
using SceneBuilder = std::function<std::vector<std::unique_ptr<GameObject>>()>;

// The build list, the active and persistent scenes, immediate and background loads.
// Loads take effect at the end of the frame; a second immediate request in the same frame
// replaces the first. One background load runs at a time; later ones queue.
class SceneSystem {
  public:
    explicit SceneSystem(Runtime& runtime);
    ~SceneSystem();

    // Scene names by build index.
    void SetBuildList(std::vector<std::string> names);
    // Reads the build list from <assets>/scenes/BuildSettings.json: {"scenes": [names...]}.
    void LoadBuildSettings();
    const std::vector<std::string>& buildList() const { return buildList_; }
    int BuildIndexOf(const std::string& name) const;
    // A scene made by code instead of a data file (tests, tools).
    void RegisterScene(const std::string& name, SceneBuilder builder);
    // How long a background load of a scene takes, in real seconds (default 0.25 s).
    void SetLoadDuration(std::function<double(const std::string& scene)> seconds);

    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    // The scene coming in while a swap destroys the old scene's objects, else the active one.
    Scene& forNewObjects() { return incoming_ ? *incoming_ : *active_; }

    // Opens a scene at once (start-up, tests): the current scene is replaced inside the call.
    void OpenNow(const std::string& name);
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // Raised after the new scene's Awake and OnEnable, with the scene already active, and
    // before its Start.
    Event<Scene&, LoadSceneMode> sceneLoaded;

    // Frame phase 10 (after deferred destroys).
    void EndOfFrame();
    // Destroys every scene object (persistent ones too, and those created meanwhile); used at
    // quit and teardown.
    void UnloadAll();

  private:
    bool Known(const std::string& name) const;
    std::vector<std::unique_ptr<GameObject>> Build(const std::string& name);
    void Swap(const std::string& name);
    void AdvanceBackgroundLoad();

    Runtime& runtime_;
    std::vector<std::string> buildList_;
    std::vector<std::pair<std::string, SceneBuilder>> registered_;
    std::function<double(const std::string&)> loadDuration_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> incoming_;  // during a swap only
    std::unique_ptr<Scene> persistent_;
    std::optional<std::string> pendingLoad_;
    std::deque<std::shared_ptr<AsyncOperation>> backgroundLoads_;
};

}  // namespace engine
