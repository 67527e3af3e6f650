#pragma once
// The engine instance: objects and scenes, the frame loop, time and the platform services.
// One Runtime exists at a time (tests make one per test); static facades such as Time,
// SceneManager and the free functions of World.h reach it through Runtime::Current().
//
// Frame phases, in order (Step):
//   1. clocks advance (scaled delta = real delta, capped at maximumDeltaTime, × time scale)
//   2. Input hooks: input is sampled, then UI events are dispatched
//   3. 0..n fixed steps of fixedDeltaTime from a scaled accumulator: FixedUpdate, then the
//      FixedSimulate hooks (physics step, then contact callbacks)
//   4. start pass: Start of every enabled component that has not started, repeated until no
//      component is pending (components created during the pass start in the same pass)
//   5. Update
//   6. posted main-thread actions (FIFO), then the Async hooks (task continuations, delays)
//   7. delayed calls and routine resumptions that are due, by due time then scheduling order
//   8. Animate hooks: tweens (scaled, then unscaled), animators, particles
//   9. LateUpdate
//  10. end-of-frame routine waits, deferred destroys, then a pending scene swap
// Within a phase components run by executionOrder(), then in registration (Awake) order.
// Every callback runs inside a catch-all: an exception is logged at error level with its origin
// and the loop goes on with the next callback.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/BehaviourList.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Scheduler.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class SceneSystem;
class Transform;

// Where platform services hook into the frame (see the phase list above); Quit hooks run
// after every object has been destroyed at application quit.
enum class Phase { Input, FixedSimulate, Async, Animate, EndOfFrame, Quit };
inline constexpr std::size_t kPhaseCount = 6;

class PreferenceStore;

struct RuntimeOptions {
    std::filesystem::path assetsDir;  // scenes, templates and data; empty: none
    // The preference store of this run; none gives a fresh in-memory store, so every test starts
    // from defaults. The previous store is put back when the runtime ends.
    std::shared_ptr<PreferenceStore> preferences;
    int randomSeed = 20261227;  // the shared random generator starts from here
    bool developmentBuild = true;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
};

// A platform service living as long as the runtime (physics world, input, tweens, audio ...).
class RuntimeService {
  public:
    virtual ~RuntimeService() = default;
};

struct TimeState {
    double time = 0.0;      // scaled game time, seconds
    double realTime = 0.0;  // unscaled time since start-up
    double fixedTime = 0.0;
    float deltaTime = 0.0f;  // scaled delta of this frame
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
    int maxFixedStepsPerFrame = 16;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    // ---- frame loop and test driver ----
    void Step(float realDeltaSeconds);
    void RunFrames(int frames, float realDeltaSeconds = 1.0f / 60.0f);
    void RunFor(float realSeconds, float realDeltaSeconds = 1.0f / 60.0f);
    // Steps frames until `done` holds, sleeping a little between frames so that worker threads
    // and sockets make progress; gives up after `realCapSeconds` of wall time.
    bool PumpUntil(const std::function<bool()>& done, float realCapSeconds,
                   float realDeltaSeconds = 1.0f / 60.0f);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    const RuntimeOptions& options() const { return options_; }
    bool developmentBuild() const { return options_.developmentBuild; }
    void setDevelopmentBuild(bool on) { options_.developmentBuild = on; }

    // ---- objects ----
    Scene& activeScene();
    Scene& persistentScene();
    // Where objects created now go: the active scene, or while a scene swap destroys the old
    // scene's objects, the scene coming in (the old one is freed once they are gone).
    Scene& sceneForNewObjects();
    // Calls f on every root of the loaded scenes (active scene first, then persistent ones).
    void ForEachRoot(const std::function<void(GameObject&)>& f);
    GameObject* CreateObject(std::string name);
    // A deep copy of `original` (a template or a live object). Without a parent, or with
    // worldPositionStays, the copy takes the original's world pose; a given position and
    // rotation override it. Callbacks run after the copy is in place.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false, const Vector3* position = nullptr,
                            const Quaternion* rotation = nullptr);
    void PlaceInScene(std::unique_ptr<GameObject> root, Scene& scene);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    bool tearingDown() const { return tearingDown_; }

    // ---- services ----
    Scheduler& scheduler() { return scheduler_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    bool IsMainThread() const { return std::this_thread::get_id() == mainThreadId_; }
    SceneSystem& scenes() { return *scenes_; }
    template <class S>
    S& Service();
    template <class S>
    S* TryService() const;
    void AddHook(Phase phase, std::function<void()> hook);

    // ---- application events ----
    void SimulatePause(bool paused);
    void SimulateFocus(bool focused);
    // Quit callbacks, then every object destroyed, then the preference store flushed.
    void SimulateQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- used by GameObject and Component ----
    void OnComponentAttached(Component& component);
    void PropagateActivation(GameObject& root);
    void RefreshComponent(Component& component);

  private:
    void RunFixedSteps();
    void RunStartPass();
    void RunBehaviours(BehaviourList& list, void (Component::*callback)(), const char* origin);
    void RunMainThreadActions();
    void RunHooks(Phase phase);
    // Brings the components of one object of an activation walk to its state; false when the
    // walk must not go below it (switched off, or destroyed by a callback).
    bool ActivateObject(GameObject& go, bool isRoot);
    void FlushDestroys();
    void DestroyNow(GameObject& object);
    // Marks the not yet dying part of the tree as dying in `destruction` and returns its
    // components that are not dying yet, in pre-order.
    std::vector<Component*> CollectDying(GameObject& object, std::uint64_t destruction,
                                         std::vector<GameObject*>& nodes);
    // Marks `nodes` dead and hands `object` (their top) to the graveyard.
    void Bury(GameObject& object, const std::vector<GameObject*>& nodes);
    void BuryWithoutCallbacks(GameObject& object);
    // Destroys every root of the scenes, and the roots created meanwhile, until none is left.
    void DestroyRoots(std::initializer_list<Scene*> scenes);
    void DestroyComponentNow(Component& component);
    void Register(Component& component);
    void CompactBehaviours();
    void BroadcastApplicationEvent(const std::function<void(Component&)>& call, const char* origin);

    RuntimeOptions options_;
    TimeState time_;
    Scheduler::Clocks clocks_;
    double fixedAccumulator_ = 0.0;
    Scheduler scheduler_{clocks_};
    MainThreadQueue mainThread_;
    std::thread::id mainThreadId_;
    std::unique_ptr<SceneSystem> scenes_;

    // Awoken components in update order: all of them (application events), and for each
    // per-frame callback the ones whose type overrides it.
    BehaviourList behaviours_;
    BehaviourList updaters_;
    BehaviourList lateUpdaters_;
    BehaviourList fixedUpdaters_;
    bool behavioursDirty_ = false;
    std::vector<Component*> pendingStart_;
    std::vector<Object*> pendingDestroy_;  // GameObjects and Components
    std::uint64_t lastDestruction_ = 0;
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;

    // Per phase, in the order added; each hook on the heap, so that one added while its phase
    // runs moves no other.
    std::array<std::vector<std::unique_ptr<std::function<void()>>>, kPhaseCount> hooks_;
    std::vector<std::function<void()>> mainThreadActions_;  // the batch being run
    std::vector<std::unique_ptr<RuntimeService>> services_;
    std::unordered_map<std::type_index, RuntimeService*> serviceIndex_;

    bool quitRequested_ = false;
    bool tearingDown_ = false;
    Runtime* previous_ = nullptr;
    std::shared_ptr<PreferenceStore> previousPreferences_;

    friend class GameObject;
    friend class Component;
    friend class SceneSystem;
    friend class ObjectCloner;
};

template <class S>
S& Runtime::Service() {
    const auto it = serviceIndex_.find(typeid(S));
    if (it != serviceIndex_.end()) {
        return static_cast<S&>(*it->second);
    }
    auto service = std::make_unique<S>(*this);
    S& ref = *service;
    serviceIndex_.emplace(typeid(S), service.get());
    services_.push_back(std::move(service));
    return ref;
}

template <class S>
S* Runtime::TryService() const {
    const auto it = serviceIndex_.find(typeid(S));
    return it == serviceIndex_.end() ? nullptr : static_cast<S*>(it->second);
}

}  // namespace engine
