/*
 * Keeps track of the active scene and replaces it when a load comes due. LoadScene records one
 * pending name and LoadSceneAsync queues an operation; EndOfFrame acts on both, the pending name
 * first. Either way, and for OpenNow too, the change is made by Swap, which builds the new roots,
 * destroys the old ones and then activates the new. Scene and game code can run inside Swap and
 * ask for further loads, so the requests are taken off their lists before it is called.
 */
#include "platform/engine/SceneSystem.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SafeCall.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"

namespace engine {

// Both scenes exist from the start, so active() and persistent() can be dereferenced before
// anything is loaded. The index -1 means that a scene has no place in the build list.
SceneSystem::SceneSystem(Runtime& runtime)
    : runtime_(runtime),
      loadDuration_([](const std::string&) { return 0.25; }),
      active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

// Defined here because the header only declares Scene, and unique_ptr needs the full type to
// delete it.
SceneSystem::~SceneSystem() = default;

void SceneSystem::SetBuildList(std::vector<std::string> names) {
    buildList_ = std::move(names);
}

// The list is replaced only after the whole file has been checked; on an error the former list
// stays.
void SceneSystem::LoadBuildSettings() {
    const auto file = runtime_.options().assetsDir / "scenes" / "BuildSettings.json";
    const auto json = SceneLoader::ReadJsonFile(file);
    if (!json.is_object() || !json.contains("scenes") || !json.at("scenes").is_array()) {
        throw AssetError(file.string() + ": expected {\"scenes\": [names]}");
    }
    std::vector<std::string> names;
    for (const auto& name : json.at("scenes")) {
        if (!name.is_string()) {
            throw AssetError(file.string() + ": scene names must be strings");
        }
        names.push_back(name.get<std::string>());
    }
    if (names.empty()) {
        // The game starts in the scene of build index 0: without one there is nothing to run.
        throw AssetError(file.string() +
                         ": lists no scenes; the first one is where the game starts");
    }
    SetBuildList(std::move(names));
}

// The first match counts if a name is listed twice; an unknown name gives -1.
int SceneSystem::BuildIndexOf(const std::string& name) const {
    const auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

// A name that is already listed keeps its index. Registering it again adds a second builder, and
// Build takes the latest.
void SceneSystem::RegisterScene(const std::string& name, SceneBuilder builder) {
    registered_.emplace_back(name, std::move(builder));
    if (BuildIndexOf(name) < 0) {
        buildList_.push_back(name);
    }
}

void SceneSystem::SetLoadDuration(std::function<double(const std::string&)> seconds) {
    loadDuration_ = std::move(seconds);
}

bool SceneSystem::Known(const std::string& name) const {
    return BuildIndexOf(name) >= 0;
}

// Builders are searched from the back and come before files, so a registered scene hides a data
// file of the same name.
std::vector<std::unique_ptr<GameObject>> SceneSystem::Build(const std::string& name) {
    for (auto it = registered_.rbegin(); it != registered_.rend(); ++it) {
        if (it->first == name) {
            return it->second();
        }
    }
    const auto dir = runtime_.options().assetsDir;
    if (dir.empty()) {
        throw AssetError("scene '" + name + "' has no builder and no assets folder is set");
    }
    return SceneLoader::LoadSceneFile(dir / "scenes" / (name + ".json"));
}

void SceneSystem::OpenNow(const std::string& name) {
    Swap(name);
}

void SceneSystem::LoadScene(const std::string& name) {
    if (!Known(name)) {
        Debug::LogError("Scene '" + name + "' is not in the build list and cannot be loaded");
        return;
    }
    pendingLoad_ = name;
}

void SceneSystem::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " is not in the build list and cannot be loaded");
        return;
    }
    pendingLoad_ = buildList_[buildIndex];
}

// An unknown name gives null, so callers must check the result before using it.
std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(const std::string& name) {
    if (!Known(name)) {
        Debug::LogError("Scene '" + name + "' is not in the build list and cannot be loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    backgroundLoads_.push_back(op);
    // Starts the clock at once if this load is at the front of the queue. Behind another load it
    // stays unstarted until its turn.
    AdvanceBackgroundLoad();
    return op;
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " is not in the build list and cannot be loaded");
        return nullptr;
    }
    return LoadSceneAsync(buildList_[buildIndex]);
}

// Only the front of the queue moves. Progress rises to 0.9 over the duration and stays there until
// the scene is activated: 0.1 s into a load of 0.25 s it is 0.9 * 0.1 / 0.25 = 0.36.
void SceneSystem::AdvanceBackgroundLoad() {
    if (backgroundLoads_.empty()) {
        return;
    }
    AsyncOperation& op = *backgroundLoads_.front();
    const double now = runtime_.time().realTime;
    if (!op.started_) {
        op.started_ = true;
        op.startedAt_ = now;
        op.duration_ = std::max(0.0, loadDuration_(op.sceneName_));
    }
    const double elapsed = now - op.startedAt_;
    const bool ready = elapsed + 1e-9 >= op.duration_;
    op.progress_ = ready ? 0.9f : static_cast<float>(0.9 * elapsed / std::max(op.duration_, 1e-9));
}

void SceneSystem::EndOfFrame() {
    if (pendingLoad_) {
        const std::string name = *pendingLoad_;
        // Cleared before the swap, so that a LoadScene made by the new scene's callbacks survives
        // until the next end of frame.
        pendingLoad_.reset();
        Swap(name);
    }
    AdvanceBackgroundLoad();
    if (backgroundLoads_.empty()) {
        return;
    }
    // This copy keeps the operation alive once it has left the queue, even if the game dropped its
    // own pointer.
    auto op = backgroundLoads_.front();
    if (op->progress_ >= 0.9f && op->allowActivation_) {
        backgroundLoads_.pop_front();
        Swap(op->sceneName_);
        op->progress_ = 1.0f;
        op->done_ = true;
        SafeCall("AsyncOperation.completed", [&] { op->completed.Invoke(*op); });
        // The next queued load starts counting now instead of a frame later.
        AdvanceBackgroundLoad();
    }
}

void SceneSystem::Swap(const std::string& name) {
    std::vector<std::unique_ptr<GameObject>> roots;
    // Building comes before anything is destroyed, so a scene that fails to load is logged and the
    // current one goes on.
    try {
        roots = Build(name);
    } catch (...) {
        Debug::LogCaughtException("loading scene '" + name + "'");
        return;
    }
    // Objects that the dying create go to the scene coming in, so that freeing the old scene
    // frees nothing that is still registered.
    incoming_ = std::make_unique<Scene>(name, BuildIndexOf(name));
    runtime_.DestroyRoots({active_.get()});
    // The move also empties incoming_, which turns forNewObjects back to the active scene.
    active_ = std::move(incoming_);
    // Every object exists before the first Awake, as in a loaded scene; the scene's own objects
    // come before any created while the old scene went.
    std::vector<GameObject*> placed;
    for (auto& root : roots) {
        placed.push_back(root.get());
        active_->AddRoot(std::move(root), static_cast<int>(placed.size()) - 1);
    }
    for (GameObject* root : placed) {
        // Activating an earlier root can destroy or deactivate a later one, so the state is
        // checked at its turn and not when the list is made.
        if (root->alive() && root->activeInHierarchy()) {
            runtime_.PropagateActivation(*root);
        }
    }
    SafeCall("sceneLoaded", [this] { sceneLoaded.Invoke(*active_, LoadSceneMode::Single); });
}

// Both scenes go in a single call. The Scene objects themselves stay, so active() and persistent()
// remain usable.
void SceneSystem::UnloadAll() {
    runtime_.DestroyRoots({active_.get(), persistent_.get()});
}

}  // namespace engine
