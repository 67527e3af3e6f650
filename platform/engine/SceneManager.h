/*
 * Gives static access to the SceneSystem of the current Runtime. It keeps no state: each call
 * looks the runtime up again and forwards, so a runtime must be current whenever one of these is
 * used.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneSystem.h"

namespace engine {

// Scene loading of the running engine (see SceneSystem for when loads take effect).
class SceneManager {
  public:
    // Don't keep the reference across a load: a swap replaces the Scene object itself.
    static Scene& GetActiveScene() { return System().active(); }
    static void LoadScene(const std::string& name) { System().LoadScene(name); }
    static void LoadScene(int buildIndex) { System().LoadScene(buildIndex); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
        return System().LoadSceneAsync(name);
    }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
        return System().LoadSceneAsync(buildIndex);
    }
    static int sceneCountInBuildSettings() { return static_cast<int>(System().buildList().size()); }
    static Event<Scene&, LoadSceneMode>& sceneLoaded() { return System().sceneLoaded; }

  private:
    static SceneSystem& System() { return Runtime::Current().scenes(); }
};

}  // namespace engine
