#include "platform/engine/Runtime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ObjectCloner.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/SafeCall.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SystemInfo.h"

namespace engine {

namespace {
// Read from any thread (a callback on an SDK thread finding the main-thread queue); written on
// the thread that creates and destroys the runtime.
std::atomic<Runtime*> current{nullptr};

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)), mainThreadId_(std::this_thread::get_id()) {
    time_.fixedDeltaTime = options_.fixedDeltaTime;
    time_.maximumDeltaTime = options_.maximumDeltaTime;
    previous_ = current.exchange(this);
    // Process-wide engine state starts the same for every run (and every test).
    previousPreferences_ = PlayerPrefs::Install(options_.preferences ? options_.preferences
                                                                     : PreferenceStore::InMemory());
    Random::InitState(options_.randomSeed);
    Screen::SetSize(750, 1334);
    SystemInfo::Reset();
    Debug::SetEnabled(true);
    scenes_ = std::make_unique<SceneSystem>(*this);
}

Runtime::~Runtime() {
    tearingDown_ = true;
    scenes_->UnloadAll();
    FlushDestroys();
    CompactBehaviours();
    pendingStart_.clear();
    scheduler_.Clear();
    scenes_.reset();
    graveyardComponents_.clear();
    graveyardObjects_.clear();
    // Services go last and in reverse order: objects talk to them until they are gone.
    while (!services_.empty()) {
        // Unlisted before it goes, so a dying service is never found by another.
        RuntimeService* last = services_.back().get();
        std::erase_if(serviceIndex_, [last](const auto& entry) { return entry.second == last; });
        std::unique_ptr<RuntimeService> dying = std::move(services_.back());
        services_.pop_back();
        dying.reset();
    }
    serviceIndex_.clear();
    PlayerPrefs::Save();
    PlayerPrefs::Install(previousPreferences_);
    current = previous_;
}

Runtime& Runtime::Current() {
    Runtime* const running = current.load();
    if (!running) {
        throw std::logic_error("no engine runtime is running");
    }
    return *running;
}

Runtime* Runtime::TryCurrent() {
    return current;
}

// ---- frame loop ----

void Runtime::Step(float realDelta) {
    if (tearingDown_) {
        return;
    }
    realDelta = std::max(0.0f, realDelta);
    time_.unscaledDeltaTime = realDelta;
    time_.realTime += realDelta;
    time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    clocks_ = {time_.time, time_.realTime, time_.frameCount};

    RunHooks(Phase::Input);
    RunFixedSteps();
    RunStartPass();
    RunBehaviours(updaters_, &Component::Update, "Update");
    RunMainThreadActions();
    RunHooks(Phase::Async);
    scheduler_.RunDue();
    RunHooks(Phase::Animate);
    RunBehaviours(lateUpdaters_, &Component::LateUpdate, "LateUpdate");
    scheduler_.RunEndOfFrame();
    RunHooks(Phase::EndOfFrame);
    FlushDestroys();
    scenes_->EndOfFrame();
    FlushDestroys();
    CompactBehaviours();
    graveyardComponents_.clear();
    graveyardObjects_.clear();
}

void Runtime::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames && !quitRequested_; ++i) {
        Step(dt);
    }
}

void Runtime::RunFor(float seconds, float dt) {
    const double end = time_.realTime + seconds - 1e-9;
    while (time_.realTime < end && !quitRequested_) {
        Step(dt);
    }
}

bool Runtime::PumpUntil(const std::function<bool()>& done, float realCapSeconds, float dt) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<float>(realCapSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        Step(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void Runtime::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // A tiny tolerance so that 0.02 s frames give exactly one step each despite rounding.
    while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0.0f) {
        if (steps == time_.maxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0;
            break;
        }
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        RunBehaviours(fixedUpdaters_, &Component::FixedUpdate, "FixedUpdate");
        RunHooks(Phase::FixedSimulate);
        time_.inFixedStep = false;
        ++steps;
    }
}

void Runtime::RunStartPass() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            if (!c->alive() || c->started_ || !c->enabledState_ || c->destroyRequested_) {
                continue;
            }
            c->started_ = true;
            SafeCall(*c, "Start", [c] { c->Start(); });
        }
    }
}

void Runtime::RunBehaviours(BehaviourList& list, void (Component::*callback)(),
                            const char* origin) {
    list.ForEach([callback, origin](Component& c) {
        if (!c.destroyed_ && c.enabledState_ && c.started_ && !c.destroyRequested_) {
            SafeCall(c, origin, [&c, callback] { (c.*callback)(); });
        }
    });
}

void Runtime::RunMainThreadActions() {
    mainThread_.Drain(mainThreadActions_);
    for (auto& action : mainThreadActions_) {
        SafeCall("main-thread action", action);
    }
    mainThreadActions_.clear();
}

void Runtime::RunHooks(Phase phase) {
    const auto& hooks = hooks_[static_cast<std::size_t>(phase)];
    // By index: a hook may add another, which runs in this phase too.
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        SafeCall("engine service", *hooks[i]);
    }
}

void Runtime::AddHook(Phase phase, std::function<void()> hook) {
    hooks_[static_cast<std::size_t>(phase)].push_back(
        std::make_unique<std::function<void()>>(std::move(hook)));
}

// ---- lifecycle ----

void Runtime::OnComponentAttached(Component& component) {
    RefreshComponent(component);
}

void Runtime::RefreshComponent(Component& c) {
    if (c.destroyed_ || !c.owner_) {
        return;
    }
    // A dying component may still be switched off, never woken or switched on.
    bool active = !c.dying_ && c.owner_->activeInHierarchy();
    if (active && !c.awoken_) {
        c.awoken_ = true;
        Register(c);
        SafeCall(c, "Awake", [&c] { c.Awake(); });
        if (c.destroyed_) {
            return;
        }
        active = !c.dying_ && c.owner_->activeInHierarchy();
    }
    const bool want = active && c.enabled_;
    if (want && !c.enabledState_) {
        c.enabledState_ = true;
        if (!c.started_) {
            pendingStart_.push_back(&c);
        }
        SafeCall(c, "OnEnable", [&c] { c.OnEnable(); });
    } else if (!want && c.enabledState_) {
        c.enabledState_ = false;
        SafeCall(c, "OnDisable", [&c] { c.OnDisable(); });
    }
}

namespace {

// The walks below take these copies of an object's lists when they reach it, so that a callback
// may add, remove or move entries without making the walk skip or repeat one.
std::vector<Handle<Component>> ComponentsOf(const GameObject& go) {
    std::vector<Handle<Component>> out;
    out.reserve(go.components().size());
    for (const auto& c : go.components()) {
        out.emplace_back(c.get());
    }
    return out;
}

std::vector<Handle<GameObject>> ChildrenOf(const GameObject& go) {
    std::vector<Handle<GameObject>> out;
    out.reserve(go.children().size());
    for (const auto& child : go.children()) {
        out.emplace_back(child.get());
    }
    return out;
}

}  // namespace

void Runtime::PropagateActivation(GameObject& root) {
    if (!ActivateObject(root, true)) {
        return;
    }
    // Pre-order with an explicit stack, so that a tree of any depth fits. Each object's
    // children are copied after its own components had their calls, as a recursive walk would.
    struct Level {
        std::vector<Handle<GameObject>> children;
        std::size_t next = 0;
    };
    std::vector<Level> stack;
    if (!root.children_.empty()) {
        stack.push_back({ChildrenOf(root)});
    }
    while (!stack.empty()) {
        Level& level = stack.back();
        if (level.next == level.children.size()) {
            stack.pop_back();
            continue;
        }
        GameObject* const child = level.children[level.next++].get();
        if (child && ActivateObject(*child, false) && !child->children_.empty()) {
            stack.push_back({ChildrenOf(*child)});
        }
    }
}

bool Runtime::ActivateObject(GameObject& go, bool isRoot) {
    // Below the root, an object whose own switch is off stays off whatever the walk finds;
    // turning that switch runs a walk of its own.
    if (!isRoot && !go.activeSelf_) {
        return false;
    }
    if (go.components_.empty()) {
        return true;
    }
    // Each component is brought to the state its object now has. That is a no-op for one that
    // already has it, so a component reached twice (moved further down the walk, or handled by a
    // nested walk) is still called only once.
    for (const Handle<Component>& c : ComponentsOf(go)) {
        if (Component* live = c.get()) {
            RefreshComponent(*live);
        }
    }
    if (!go.alive()) {
        return false;
    }
    if (!go.activeInHierarchy()) {
        for (const auto& c : go.components_) {
            scheduler_.StopAll(*c);
        }
    }
    return true;
}

void Runtime::Register(Component& c) {
    behaviours_.Add(c);
    if (c.frameCallbacks_ & kUpdateCallback) {
        updaters_.Add(c);
    }
    if (c.frameCallbacks_ & kLateUpdateCallback) {
        lateUpdaters_.Add(c);
    }
    if (c.frameCallbacks_ & kFixedUpdateCallback) {
        fixedUpdaters_.Add(c);
    }
}

void Runtime::CompactBehaviours() {
    if (!behavioursDirty_) {
        return;
    }
    for (BehaviourList* list : {&behaviours_, &updaters_, &lateUpdaters_, &fixedUpdaters_}) {
        list->Compact();
    }
    std::erase_if(pendingStart_, [](const Component* c) { return c->destroyed_; });
    behavioursDirty_ = false;
}

// ---- objects ----

Scene& Runtime::activeScene() {
    return scenes_->active();
}
Scene& Runtime::persistentScene() {
    return scenes_->persistent();
}
Scene& Runtime::sceneForNewObjects() {
    return scenes_->forNewObjects();
}

void Runtime::ForEachRoot(const std::function<void(GameObject&)>& f) {
    for (Scene* scene : {&scenes_->active(), &scenes_->persistent()}) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            f(*root);
        }
    }
}

GameObject* Runtime::CreateObject(std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    PlaceInScene(std::move(object), sceneForNewObjects());
    return raw;
}

GameObject* Runtime::Instantiate(const GameObject& original, Transform* parent,
                                 bool worldPositionStays, const Vector3* position,
                                 const Quaternion* rotation) {
    const Vector3 worldPos = original.transform().position();
    const Quaternion worldRot = original.transform().rotation();
    std::unique_ptr<GameObject> copy = ObjectCloner::Clone(original);
    GameObject* raw = copy.get();
    // Placed and posed before any callback runs, so Awake sees its final place.
    if (parent) {
        copy->parent_ = &parent->gameObject();
        parent->gameObject().children_.push_back(std::move(copy));
    } else {
        sceneForNewObjects().AddRoot(std::move(copy));
    }
    if (position) {
        raw->transform_.setPosition(*position);
        raw->transform_.setRotation(rotation ? *rotation : Quaternion::identity());
    } else if (!parent || worldPositionStays) {
        raw->transform_.setPosition(worldPos);
        raw->transform_.setRotation(worldRot);
    }
    if (raw->activeInHierarchy()) {
        PropagateActivation(*raw);
    }
    return raw;
}

void Runtime::PlaceInScene(std::unique_ptr<GameObject> root, Scene& scene) {
    GameObject& ref = *root;
    scene.AddRoot(std::move(root));
    if (ref.activeInHierarchy()) {
        PropagateActivation(ref);
    }
}

void Runtime::Destroy(GameObject& object) {
    if (object.destroyRequested_ || object.destroyed_) {
        return;
    }
    object.VisitPreOrder([](GameObject& go) {
        go.destroyRequested_ = true;
        for (auto& c : go.components_) {
            c->destroyRequested_ = true;
        }
        return true;
    });
    pendingDestroy_.push_back(&object);
}

void Runtime::Destroy(Component& component) {
    if (component.destroyRequested_ || component.destroyed_) {
        return;
    }
    component.destroyRequested_ = true;
    pendingDestroy_.push_back(&component);
}

void Runtime::DestroyImmediate(GameObject& object) {
    DestroyNow(object);
}
void Runtime::DestroyImmediate(Component& component) {
    DestroyComponentNow(component);
}

void Runtime::FlushDestroys() {
    // Callbacks may request more destruction; keep going until the queue is empty.
    for (int round = 0; round < 1000 && !pendingDestroy_.empty(); ++round) {
        std::vector<Object*> batch;
        batch.swap(pendingDestroy_);
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(*c);
            }
        }
    }
}

std::vector<Component*> Runtime::CollectDying(GameObject& object, std::uint64_t destruction,
                                              std::vector<GameObject*>& nodes) {
    std::vector<Component*> fresh;
    object.VisitPreOrder([&](GameObject& go) {
        if (go.destroyed_ || (go.destruction_ != 0 && go.destruction_ != destruction)) {
            return false;  // an earlier destruction, still running, owns that part
        }
        if (go.destruction_ == 0) {
            go.destruction_ = destruction;
            go.destroyRequested_ = true;
            nodes.push_back(&go);
        }
        for (const auto& c : go.components_) {
            if (!c->dying_ && !c->destroyed_) {
                c->dying_ = true;
                c->destroyRequested_ = true;
                fresh.push_back(c.get());
            }
        }
        return true;
    });
    return fresh;
}

void Runtime::DestroyNow(GameObject& object) {
    if (object.destroyed_ || object.destruction_ != 0) {
        return;
    }
    // Objects and components that join the dying tree from its callbacks die with it, with
    // their own callbacks, in later rounds; nothing in the tree is freed while still registered.
    const std::uint64_t destruction = ++lastDestruction_;
    std::vector<GameObject*> nodes;
    constexpr int kMaxRounds = 64;
    for (int round = 0;; ++round) {
        const std::vector<Component*> dying = CollectDying(object, destruction, nodes);
        if (dying.empty()) {
            break;
        }
        if (round == kMaxRounds) {
            Debug::LogError(object.name_ +
                            ": objects kept joining it while it was destroyed; the "
                            "latest ones are destroyed without their callbacks");
            break;
        }
        // Whole tree disabled first, then destroyed, both in pre-order.
        for (Component* c : dying) {
            if (c->enabledState_ && !c->destroyed_) {
                c->enabledState_ = false;
                SafeCall(*c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
        for (Component* c : dying) {
            if (c->awoken_ && !c->destroyNotified_ && !c->destroyed_) {
                c->destroyNotified_ = true;
                SafeCall(*c, "OnDestroy", [c] { c->OnDestroy(); });
            }
        }
    }
    Bury(object, nodes);
}

void Runtime::Bury(GameObject& object, const std::vector<GameObject*>& nodes) {
    for (GameObject* go : nodes) {
        for (auto& c : go->components_) {
            scheduler_.StopAll(*c);
            scheduler_.CancelInvokes(*c);
            c->dying_ = true;
            c->destroyed_ = true;
            c->MarkDead();
        }
        go->destroyed_ = true;
        go->MarkDead();
    }
    behavioursDirty_ = true;
    // Hand the memory to the graveyard: pointers taken this frame stay readable until its end.
    std::unique_ptr<GameObject> self;
    if (object.parent_) {
        auto& list = object.parent_->children_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == &object) {
                self = std::move(*it);
                list.erase(it);
                break;
            }
        }
    } else if (object.scene_) {
        self = object.scene_->TakeRoot(object);
    }
    if (self) {
        graveyardObjects_.push_back(std::move(self));
    }
}

void Runtime::DestroyComponentNow(Component& c) {
    // A component already dying (alone, or with its object) dies in its turn.
    if (c.destroyed_ || c.dying_) {
        return;
    }
    c.dying_ = true;
    c.destroyRequested_ = true;
    if (c.enabledState_) {
        c.enabledState_ = false;
        SafeCall(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (c.awoken_ && !c.destroyNotified_) {
        c.destroyNotified_ = true;
        SafeCall(c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    if (c.destroyed_) {
        return;  // its object was destroyed meanwhile and took it along
    }
    scheduler_.StopAll(c);
    scheduler_.CancelInvokes(c);
    c.destroyed_ = true;
    c.MarkDead();
    behavioursDirty_ = true;
    if (GameObject* owner = c.owner_; owner && !owner->destroyed_) {
        auto& list = owner->components_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == &c) {
                graveyardComponents_.push_back(std::move(*it));
                list.erase(it);
                break;
            }
        }
    }
}

void Runtime::DestroyRoots(std::initializer_list<Scene*> scenes) {
    // Callbacks of the dying may create objects; they are destroyed too, round after round.
    constexpr int kMaxRounds = 64;
    for (int round = 0;; ++round) {
        std::vector<Handle<GameObject>> roots;
        for (Scene* scene : scenes) {
            for (GameObject* root : scene->GetRootGameObjects()) {
                roots.emplace_back(root);
            }
        }
        if (roots.empty()) {
            return;
        }
        if (round == kMaxRounds) {
            Debug::LogError(
                "objects kept being created while their scene was unloaded; the "
                "latest ones are destroyed without their callbacks");
            for (const Handle<GameObject>& root : roots) {
                if (GameObject* live = root.get()) {
                    BuryWithoutCallbacks(*live);
                }
            }
            return;
        }
        for (const Handle<GameObject>& root : roots) {
            if (GameObject* live = root.get()) {
                DestroyNow(*live);
            }
        }
    }
}

void Runtime::BuryWithoutCallbacks(GameObject& object) {
    if (object.destroyed_ || object.destruction_ != 0) {
        return;
    }
    const std::uint64_t destruction = ++lastDestruction_;
    std::vector<GameObject*> nodes;
    CollectDying(object, destruction, nodes);
    Bury(object, nodes);
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) {
        root = root->parent_;
    }
    Scene* from = root->scene_;
    Scene& to = persistentScene();
    if (!from || from == &to) {
        return;
    }
    to.AddRoot(from->TakeRoot(*root));
}

// ---- application events ----

void Runtime::BroadcastApplicationEvent(const std::function<void(Component&)>& call,
                                        const char* origin) {
    // The list holds still during the walk: components added by a callback join after it.
    behaviours_.ForEach([&](Component& c) {
        if (c.alive() && !c.destroyRequested_ && c.owner_->activeInHierarchy()) {
            SafeCall(c, origin, [&] { call(c); });
        }
    });
}

void Runtime::SimulatePause(bool paused) {
    BroadcastApplicationEvent([paused](Component& c) { c.OnApplicationPause(paused); },
                              "OnApplicationPause");
}

void Runtime::SimulateFocus(bool focused) {
    BroadcastApplicationEvent([focused](Component& c) { c.OnApplicationFocus(focused); },
                              "OnApplicationFocus");
}

void Runtime::SimulateQuit() {
    BroadcastApplicationEvent([](Component& c) { c.OnApplicationQuit(); }, "OnApplicationQuit");
    quitRequested_ = true;
    scenes_->UnloadAll();
    FlushDestroys();
    CompactBehaviours();
    RunHooks(Phase::Quit);
    PlayerPrefs::Save();
}

}  // namespace engine
