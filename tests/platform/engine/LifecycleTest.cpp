// Order of the component callbacks: creation, activation, start, update and destruction.
#include <gtest/gtest.h>

#include "platform/engine/Handle.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using enginetest::Only;
using enginetest::Recorder;

namespace {

// The tests hang recorders on small object trees, drive the engine with calls such as Instantiate,
// SetActive, Destroy or Frames, and compare what the recorders wrote with an exact expected
// sequence. The recorders of a test share one log, so its order is the real order of calls across
// objects. Tests usually clear the log after setup, so that the comparison covers just the step
// under test. Where a frame also produces callbacks that are beside the point, Only filters the
// log down to the named ones.
class LifecycleTest : public enginetest::EngineTest {
  protected:
    // Recorders are handed the address of this vector. It must therefore stay the same object
    // while they live, which is why tests empty it with clear() between steps.
    std::vector<std::string> log;

    // root(a1, a2) -> child(b) -> grandchild(c), detached until placed.
    std::unique_ptr<GameObject> Tree() {
        auto root = GameObject::CreateDetached("root");
        root->AddComponent<Recorder>(&log, "a1");
        root->AddComponent<Recorder>(&log, "a2");
        auto child = GameObject::CreateDetached("child");
        child->AddComponent<Recorder>(&log, "b");
        auto grandchild = GameObject::CreateDetached("grandchild");
        grandchild->AddComponent<Recorder>(&log, "c");
        // Children are attached from the bottom up, because std::move leaves `child` empty once
        // the root owns it.
        child->AddChild(std::move(grandchild));
        root->AddChild(std::move(child));
        return root;
    }
};

TEST_F(LifecycleTest, InstantiateRunsAwakeThenEnablePerComponentInPreOrder) {
    const auto prototype = Tree();
    EXPECT_TRUE(log.empty()) << "a detached template runs no callbacks";
    Instantiate(*prototype);
    // Awake and OnEnable are paired per component, not run as two passes: a1.OnEnable comes before
    // a2.Awake. An OnEnable therefore can't count on later components being awake. There are eight
    // entries for four components, so the prototype itself added none.
    const std::vector<std::string> expected = {"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable",
                                               "b.Awake",  "b.OnEnable",  "c.Awake",  "c.OnEnable"};
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
    const auto prototype = Tree();
    Instantiate(*prototype);
    log.clear();
    // Two frames are needed to show that Start doesn't repeat: 4 Start entries, then twice 4
    // Update and 4 LateUpdate, 20 in all. Each phase finishes for the whole tree before the next
    // begins.
    Frames(2);
    const std::vector<std::string> expected = {
        "a1.Start",     "a2.Start",      "b.Start",       "c.Start",       "a1.Update",
        "a2.Update",    "b.Update",      "c.Update",      "a1.LateUpdate", "a2.LateUpdate",
        "b.LateUpdate", "c.LateUpdate",  "a1.Update",     "a2.Update",     "b.Update",
        "c.Update",     "a1.LateUpdate", "a2.LateUpdate", "b.LateUpdate",  "c.LateUpdate"};
    EXPECT_EQ(Only(log, {"Start", "Update", "LateUpdate"}), expected);
}

// One row of the table: the two flags set on the template, and the log expected at two moments.
struct ActivationCase {
    const char* name;
    bool rootActive;
    bool componentEnabled;
    // Compared with the whole log, so an extra callback of any kind fails the row.
    std::vector<std::string> afterCreate;
    std::vector<std::string> afterActivate;  // SetActive(true) + enabled = true, one frame
};

class ActivationTable : public LifecycleTest,
                        public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationTable, AwakeWaitsForActivityAndStartForEnabling) {
    const ActivationCase& c = GetParam();
    auto proto = GameObject::CreateDetached("obj");
    // The flags go onto the detached template, which runs no callbacks. The first entry in the log
    // therefore comes from the copy.
    proto->SetActive(c.rootActive);
    auto* r = proto->AddComponent<Recorder>(&log, "r");
    r->setEnabled(c.componentEnabled);
    GameObject* go = Instantiate(*proto);
    EXPECT_EQ(log, c.afterCreate);
    log.clear();
    go->SetActive(true);
    // The copy's recorder has to be looked up, since `r` still points at the one in the template.
    go->GetComponent<Recorder>()->setEnabled(true);
    Frames(1);
    // The filter drops the Update and LateUpdate entries of the frame. In the active_enabled row
    // both switches above change nothing, so r.Start is all that remains.
    EXPECT_EQ(Only(log, {"Awake", "OnEnable", "Start"}), c.afterActivate);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationTable,
    ::testing::Values(
        ActivationCase{"active_enabled", true, true, {"r.Awake", "r.OnEnable"}, {"r.Start"}},
        ActivationCase{"active_disabled", true, false, {"r.Awake"}, {"r.OnEnable", "r.Start"}},
        ActivationCase{"inactive_enabled", false, true, {}, {"r.Awake", "r.OnEnable", "r.Start"}},
        ActivationCase{
            "inactive_disabled", false, false, {}, {"r.Awake", "r.OnEnable", "r.Start"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, SetActiveIsSynchronousAndFollowsTheHierarchy) {
    const auto prototype = Tree();
    GameObject* root = Instantiate(*prototype);
    GameObject* child = root->child(0);
    Frames(1);
    log.clear();

    root->SetActive(false);
    // No frame runs between the switch and this check, so the four calls must have happened inside
    // SetActive.
    EXPECT_EQ(log, (std::vector<std::string>{"a1.OnDisable", "a2.OnDisable", "b.OnDisable",
                                             "c.OnDisable"}));
    log.clear();
    child->SetActive(false);  // under an inactive parent: only the flag changes
    root->SetActive(true);
    // b and c stay silent because the child's own flag now keeps its subtree off, although the
    // root is active again.
    EXPECT_EQ(log, (std::vector<std::string>{"a1.OnEnable", "a2.OnEnable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    log.clear();
    root->SetActive(true);  // no change, no calls
    EXPECT_TRUE(log.empty());
    child->SetActive(true);
    // The grandchild's own flag was never touched, so c comes back together with its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"b.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, AnObjectMayDeactivateItselfInsideItsOwnOnEnable) {
    GameObject* go = Make("self");
    auto* first = go->AddComponent<Recorder>(&log, "first");
    go->AddComponent<Recorder>(&log, "second");
    // The object is switched off before the callback is armed, so that the SetActive(true) below
    // is the first OnEnable it sees.
    go->SetActive(false);
    log.clear();
    first->onCallback = [go](Recorder&, const std::string& what) {
        // The callback receives the bare name, while the log holds it with the label in front, as
        // in "first.OnEnable".
        if (what == "OnEnable") {
            go->SetActive(false);
        }
    };
    go->SetActive(true);
    // The second recorder gets neither call: the object was off again before its turn, and a
    // component that was not enabled has nothing to disable.
    EXPECT_EQ(log, (std::vector<std::string>{"first.OnEnable", "first.OnDisable"}));
    EXPECT_FALSE(go->activeInHierarchy());
}

TEST_F(LifecycleTest, ComponentsCreatedDuringTheStartPassStartInTheSamePass) {
    GameObject* go = Make("spawner");
    auto* spawner = go->AddComponent<Recorder>(&log, "spawner");
    spawner->onCallback = [this](Recorder&, const std::string& what) {
        if (what == "Start") {
            Make("late")->AddComponent<Recorder>(&log, "late");
        }
    };
    Frames(1);
    // late.Start comes before the first Update, so the newcomer also takes part in the Update pass
    // of the frame it was created in.
    EXPECT_EQ(
        Only(log, {"Start", "Update"}),
        (std::vector<std::string>{"spawner.Start", "late.Start", "spawner.Update", "late.Update"}));
}

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateStartNextFrame) {
    GameObject* go = Make("spawner");
    bool spawned = false;
    go->AddComponent<Recorder>(&log, "spawner")->onCallback = [&](Recorder&, const std::string& w) {
        // Update runs again in the second frame. Without the flag that frame would create another
        // "late" object.
        if (w == "Update" && !spawned) {
            spawned = true;
            Make("late")->AddComponent<Recorder>(&log, "late");
        }
    };
    Frames(1);
    EXPECT_EQ(Only(log, {"Start", "Update"}),
              (std::vector<std::string>{"spawner.Start", "spawner.Update"}));
    log.clear();
    Frames(1);
    // The newcomer missed the Update pass that created it. In the next frame its Start runs ahead
    // of both updates.
    EXPECT_EQ(Only(log, {"Start", "Update"}),
              (std::vector<std::string>{"late.Start", "spawner.Update", "late.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredIdempotentAndEmptiesHandles) {
    const auto prototype = Tree();
    GameObject* root = Instantiate(*prototype);
    Handle<GameObject> handle(root);
    // A handle to a component one level down shows that destroying the root empties handles
    // throughout the subtree.
    Handle<Recorder> childRecorder(root->child(0)->GetComponent<Recorder>());
    Frames(1);
    log.clear();

    Destroy(*root);
    // The second request must not double anything: the expected log below holds one OnDisable and
    // one OnDestroy per component.
    Destroy(*root);
    EXPECT_TRUE(handle) << "still alive until the end of the frame";
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(
        Only(log, {"Update", "OnDisable", "OnDestroy"}),
        (std::vector<std::string>{"a1.OnDisable", "a2.OnDisable", "b.OnDisable", "c.OnDisable",
                                  "a1.OnDestroy", "a2.OnDestroy", "b.OnDestroy", "c.OnDestroy"}))
        << "no Update after Destroy; whole subtree disabled, then destroyed, in pre-order";
}

TEST_F(LifecycleTest, DestroyImmediateRunsTheCallbacksInsideTheCall) {
    GameObject* go = Make("x");
    go->AddComponent<Recorder>(&log, "x");
    Handle<GameObject> handle(go);
    log.clear();
    DestroyImmediate(*go);
    EXPECT_EQ(log, (std::vector<std::string>{"x.OnDisable", "x.OnDestroy"}));
    EXPECT_FALSE(handle);
    Frames(1);  // nothing left to run
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
    GameObject* go = Make("x");
    auto* a = go->AddComponent<Recorder>(&log, "a");
    go->AddComponent<Recorder>(&log, "b");
    Frames(1);
    log.clear();
    Destroy(*a);
    Frames(1);
    // a gets no Update once Destroy was called, yet its OnDestroy follows b.Update, because the
    // removal waits for the end of the frame.
    EXPECT_EQ(Only(log, {"Update", "OnDestroy"}),
              (std::vector<std::string>{"b.Update", "a.OnDestroy"}));
    EXPECT_EQ(go->components().size(), 1u);
    EXPECT_EQ(go->GetComponent<Recorder>()->label_, "b");
}

TEST_F(LifecycleTest, DestroyingAnotherObjectInUpdateSkipsItsUpdateThisFrame) {
    GameObject* killer = Make("killer");
    GameObject* victim = Make("victim");
    victim->AddComponent<Recorder>(&log, "victim");
    killer->AddComponent<Recorder>(&log, "killer");  // registered after the victim
    Frames(1);
    log.clear();
    victim->GetComponent<Recorder>()->onCallback = [victim](Recorder&, const std::string& w) {
        if (w == "Update") {
            Destroy(*victim);
        }
    };
    Frames(2);
    // Over two frames the victim logs one update and is gone by the second, while the killer runs
    // in both.
    EXPECT_EQ(Only(log, {"Update"}),
              (std::vector<std::string>{"victim.Update", "killer.Update", "killer.Update"}));
}

TEST_F(LifecycleTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    GameObject* go = Make("x");
    go->AddComponent<Recorder>(&log, "bad")->onCallback = [](Recorder&, const std::string& w) {
        if (w == "Update") {
            throw std::runtime_error("boom");
        }
    };
    go->AddComponent<Recorder>(&log, "good");
    // The second frame shows that a throw doesn't switch the component off: "bad" is called again,
    // and "good" still follows it.
    Frames(2);
    EXPECT_EQ(Only(log, {"Update"}),
              (std::vector<std::string>{"bad.Update", "good.Update", "bad.Update", "good.Update"}));
}

TEST_F(LifecycleTest, ExecutionOrderThenRegistrationOrder) {
    struct Early : Recorder {
        using Recorder::Recorder;
        // Lower values run first, so this component leads although it is added last.
        int executionOrder() const override { return -10; }
    };
    GameObject* go = Make("x");
    go->AddComponent<Recorder>(&log, "first");
    go->AddComponent<Recorder>(&log, "second");
    go->AddComponent<Early>(&log, "early");
    Frames(1);
    EXPECT_EQ(Only(log, {"Update"}),
              (std::vector<std::string>{"early.Update", "first.Update", "second.Update"}));
}

// The frame loop calls a per-frame callback only on types that override it, so it must see
// every override: declared privately, inherited from a base, or on an instantiated copy.
class PrivateUpdate : public Component {
  public:
    // Set by the test on the original only. The copy logs as well, so Instantiate must carry this
    // pointer over.
    std::vector<std::string>* log = nullptr;

  private:
    void Update() override { log->push_back("private.Update"); }
};

class BaseWithLateUpdate : public Component {
  public:
    std::vector<std::string>* log = nullptr;
    // The label is read at call time, so renaming the copy after Instantiate is enough to tell the
    // two apart.
    void LateUpdate() override { log->push_back(label + ".LateUpdate"); }
    std::string label = "base";
};

// Declares no override of its own. A check that looked only at the most derived class would miss
// the inherited one.
class InheritsLateUpdate : public BaseWithLateUpdate {};

class OverridesNothing : public Component {};

TEST_F(LifecycleTest, PerFrameCallbacksReachEveryOverride) {
    GameObject* go = Make("x");
    go->AddComponent<PrivateUpdate>()->log = &log;
    auto* inherited = go->AddComponent<InheritsLateUpdate>();
    inherited->log = &log;
    inherited->label = "inherited";
    go->AddComponent<OverridesNothing>();
    Instantiate(*go)->GetComponent<InheritsLateUpdate>()->label = "copy";
    Frames(1);
    // Both updates precede both late updates, and within each phase the original comes before its
    // copy.
    EXPECT_EQ(log, (std::vector<std::string>{"private.Update", "private.Update",
                                             "inherited.LateUpdate", "copy.LateUpdate"}));
}

TEST_F(LifecycleTest, QuitRunsQuitCallbacksThenDestroysEverything) {
    GameObject* go = Make("x");
    go->AddComponent<Recorder>(&log, "x");
    // This object has no recorder. It adds nothing to the log and serves only the check on the
    // persistent scene.
    DontDestroyOnLoad(*Make("keep"));
    Frames(1);
    log.clear();
    runtime->SimulatePause(true);
    runtime->SimulateQuit();
    EXPECT_EQ(log,
              (std::vector<std::string>{"x.Pause(true)", "x.Quit", "x.OnDisable", "x.OnDestroy"}));
    EXPECT_TRUE(runtime->persistentScene().GetRootGameObjects().empty());
}

TEST_F(LifecycleTest, TeardownDestroysWithCallbacks) {
    Make("x")->AddComponent<Recorder>(&log, "x");
    // Ending the runtime inside the test body lets the destruction callbacks be checked while the
    // log still exists.
    runtime.reset();
    EXPECT_EQ(Only(log, {"OnDisable", "OnDestroy"}),
              (std::vector<std::string>{"x.OnDisable", "x.OnDestroy"}));
}

}  // namespace
