// Lifecycle walks whose callbacks change the lists being walked: a component that destroys,
// moves or switches off itself, an earlier or later entry, its parent or a child, or creates
// objects, from inside Awake, OnEnable, OnDisable or OnDestroy. Whatever it does, every other
// component whose state flips gets its calls exactly once and in pre-order, and nothing that is
// still registered is ever freed.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/engine/LogCapture.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using enginetest::Only;
using enginetest::Recorder;

namespace {

// What starts the walk.
enum class Trigger {
    Create,          // the tree is placed in the scene: Awake and OnEnable
    Enable,          // the inactive root is switched on: OnEnable
    Disable,         // the active root is switched off: OnDisable
    DestroyNow,      // DestroyImmediate of the root: OnDisable, then OnDestroy
    DestroyDeferred  // Destroy of the root, flushed at the end of a frame
};

// A walk is one pass of lifecycle calls over the tree P. The fixture builds that tree, offers
// places to move objects to, and plants a single disruptive action in one recorder's callback. The
// tests then start the walk and compare the log with the order expected despite the disruption.
class ReentrantWalkTest : public enginetest::EngineTest {
  protected:
    // All recorders write here, including those that actions create in the middle of a walk, so
    // nested calls show up exactly where they happened.
    std::vector<std::string> log;

    // P(p) -> A(a1, a2, a3) -> A1(x); then B(b) and C(c) under P. Besides: "Pool", an inactive
    // root, and "R", an active root, both without recorders.
    std::unique_ptr<GameObject> Tree() {
        // The pre-order of the finished tree is p, a1, a2, a3, x, b, c. The expected logs are read
        // against this order: "earlier" and "later" mean positions in it.
        auto p = GameObject::CreateDetached("P");
        p->AddComponent<Recorder>(&log, "p");
        auto a = GameObject::CreateDetached("A");
        for (const char* label : {"a1", "a2", "a3"}) {
            a->AddComponent<Recorder>(&log, label);
        }
        auto a1 = GameObject::CreateDetached("A1");
        a1->AddComponent<Recorder>(&log, "x");
        // A1 joins A before A is moved into P, because `a` is empty after that move.
        a->AddChild(std::move(a1));
        p->AddChild(std::move(a));
        for (const char* name : {"B", "C"}) {
            auto sibling = GameObject::CreateDetached(name);
            // Wrapping one side in std::string compares the text. Two plain char pointers would be
            // compared by address.
            sibling->AddComponent<Recorder>(&log, name == std::string("B") ? "b" : "c");
            p->AddChild(std::move(sibling));
        }
        return p;
    }

    // Both are destinations for Reparent. Pool is off, so moving an active object there disables
    // it; R is on, so an object moved there keeps or gains its activity.
    void MakeSideRoots() {
        Make("Pool")->SetActive(false);
        Make("R");
    }

    // Looks at the components of this one object, not at its children, and returns null when no
    // label matches. Arm relies on that null to keep searching.
    static Recorder* RecorderOf(GameObject& go, const std::string& label) {
        for (Recorder* r : go.GetComponents<Recorder>()) {
            if (r->label_ == label) {
                return r;
            }
        }
        return nullptr;
    }

    // Arms `action` to run once, in `callback` of the recorder `actor` (found under P).
    void Arm(GameObject& p, const std::string& actor, const std::string& callback,
             std::function<void(Recorder&)> action) {
        Recorder* target = nullptr;
        // The visitor returns true while nothing has been found, and the inner check keeps the
        // first match from being overwritten by a later visit.
        p.VisitPreOrder([&](GameObject& go) {
            if (!target) {
                target = RecorderOf(go, actor);
            }
            return target == nullptr;
        });
        // Reports a misspelled actor by name before the pointer is used below.
        ASSERT_NE(target, nullptr) << actor;
        // The flag lives on the heap because a std::function may be copied and the lambda's own
        // captures are const. Every copy of the callback then shares the same flag.
        auto fired = std::make_shared<bool>(false);
        target->onCallback = [callback, action, fired](Recorder& self, const std::string& what) {
            // The flag is set before the action runs. If the action leads back into the same
            // callback of this recorder, the nested call passes through without starting the
            // action again.
            if (what == callback && !*fired) {
                *fired = true;
                action(self);
            }
        };
    }
};

using Action = std::function<void(Recorder& self)>;

// One row of the walk tables: what starts the walk, which recorder interferes and in which
// callback, what it does, and the log that must result.
struct WalkCase {
    const char* name;
    Trigger trigger;
    const char* actor;
    const char* callback;
    Action action;
    std::vector<std::string> expected;  // Awake, OnEnable, OnDisable and OnDestroy entries
    const char* error = nullptr;        // part of the one error line expected; none if null
};

// Resolves a path such as "P/A/A1": the part before the first slash is matched against the active
// scene's roots, and the rest, "A/A1", goes to FindChild. A root that doesn't exist gives null.
// The actions dereference the result directly, so their paths must name something present when the
// callback fires.
GameObject* Find(const std::string& path) {
    const auto slash = path.find('/');
    // Without a slash, `slash` is npos and substr returns the whole path as the root name.
    const std::string rootName = path.substr(0, slash);
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) {
        if (root->name() == rootName) {
            return slash == std::string::npos ? root : root->FindChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

// The path is looked up when the action runs, not when the table row is built, since no scene
// exists at that point. Destroying P/B from a1.Awake during creation removes b before its turn, so
// b logs nothing at all, not even OnDestroy.
Action DestroyObject(std::string path) {
    return [path](Recorder&) { DestroyImmediate(*Find(path)); };
}
// The recorder destroys the object that holds it while its callback is still on the stack. From
// a1.Awake this gives a1.A, a1.X: no OnDisable, because a1 was not enabled yet, and nothing for
// a2, a3 and x, which had not woken.
Action DestroyOwnObject() {
    return [](Recorder& self) { DestroyImmediate(self.gameObject()); };
}
// Removes just the one component. After a1.A, a1.X the walk continues with a2 on the same object,
// unlike when the whole object goes.
Action DestroyOwnComponent() {
    return [](Recorder& self) { DestroyImmediate(self); };
}
// Destroys one component by label and leaves its neighbours alone. When a2 does this to a1 during
// the Enable walk, a1.D and a1.X appear right after a2.E, and the walk still reaches a3 instead of
// skipping it because the list became shorter.
Action DestroyComponent(std::string path, std::string label) {
    return [path, label](Recorder&) {
        for (Recorder* r : Find(path)->GetComponents<Recorder>()) {
            if (r->label_ == label) {
                DestroyImmediate(*r);
            }
        }
    };
}
// The nested switch runs its callbacks before it returns. Switching P off from a1.OnEnable logs
// p.D, a1.D only: a2 and the rest were not enabled yet, and the outer walk must not enable them
// afterwards.
Action SetActive(std::string path, bool active) {
    return [path, active](Recorder&) { Find(path)->SetActive(active); };
}
Action Reparent(std::string path, std::string parent) {
    return [path, parent](Recorder&) { Find(path)->SetParent(Find(parent)); };
}
// What a pooled object does when it returns itself to its pool.
Action ReturnOwnObjectToPool() {
    return [](Recorder& self) {
        // Moving under the inactive Pool already disables the object, which logs a1.D if a1 was
        // enabled. The SetActive(false) after it changes only the object's own flag, so no second
        // OnDisable follows.
        self.gameObject().SetParent(Find("Pool"));
        self.gameObject().SetActive(false);
    };
}
// A new object "N" with a recorder "n" (at the root, or moved under `parent`).
Action CreateObject(std::string parent = "") {
    return [parent](Recorder& self) {
        GameObject* n = GameObject::Create("N");
        // The new object is active at the root when the recorder is added, so n.A and n.E are
        // logged before any move. Under a dying parent it is still destroyed, but last: n.D, n.X
        // come after c.X. Left at the root, it outlives the tree.
        n->AddComponent<Recorder>(self.log_, "n");
        if (!parent.empty()) {
            n->SetParent(Find(parent));
        }
    };
}
Action AddComponentTo(std::string path) {
    return [path](Recorder& self) { Find(path)->AddComponent<Recorder>(self.log_, "n"); };
}
// The message must turn up in the logged error, as in "A (Recorder).Awake: boom". The throw
// doesn't cost a1 its next call: a1.E still follows a1.A.
Action Throw() {
    return [](Recorder&) { throw std::runtime_error("boom"); };
}
// An int is not a std::exception and has no message to read, so the expected error line says
// "unknown exception".
Action ThrowInt() {
    return [](Recorder&) { throw 42; };
}

// Shorthand for the expected logs: "a1.E" is "a1.OnEnable" and so on.
std::vector<std::string> Calls(std::initializer_list<const char*> shortNames) {
    std::vector<std::string> out;
    for (const std::string s : shortNames) {
        // For "a1.X" the dot is at index 2, so the label is "a1" and the kind is 'X', which gives
        // "a1.OnDestroy".
        const auto dot = s.find('.');
        const std::string label = s.substr(0, dot);
        const char kind = s[dot + 1];
        // Any letter other than A, E or D ends up as OnDestroy. The tables use X for it, because D
        // is taken by OnDisable.
        const char* full = kind == 'A'   ? "Awake"
                           : kind == 'E' ? "OnEnable"
                           : kind == 'D' ? "OnDisable"
                                         : "OnDestroy";
        out.push_back(label + "." + full);
    }
    return out;
}

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// messages instead of its raw bytes.
void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class WalkTable : public ReentrantWalkTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTable, EveryFlippedComponentIsCalledOnceInPreOrder) {
    const WalkCase& c = GetParam();
    // Created before anything else, so the error counts at the end also cover setup and the frames
    // run after the walk.
    LogCapture capture;
    MakeSideRoots();
    std::unique_ptr<GameObject> tree = Tree();
    // The raw pointer is taken before `tree` is moved from. The scene owns the object afterwards,
    // and `p` stays usable until P is destroyed.
    GameObject* p = tree.get();
    if (c.trigger == Trigger::Create) {
        // Placing the tree is itself the walk here, so the action has to be armed while the tree
        // is still detached.
        Arm(*p, c.actor, c.callback, c.action);
        runtime->PlaceInScene(std::move(tree), runtime->activeScene());
    } else {
        runtime->PlaceInScene(std::move(tree), runtime->activeScene());
        // One frame gets Start out of the way, so that the walk meets components that are already
        // running.
        Frames(1);
        if (c.trigger == Trigger::Enable) {
            // The root is switched off before arming. Otherwise this setup step could trigger an
            // action that is meant for the walk.
            p->SetActive(false);
        }
        log.clear();
        // Armed last, because the action fires only once and the setup callbacks must not use it
        // up.
        Arm(*p, c.actor, c.callback, c.action);
        switch (c.trigger) {
            case Trigger::Enable:
                p->SetActive(true);
                break;
            case Trigger::Disable:
                p->SetActive(false);
                break;
            case Trigger::DestroyNow:
                DestroyImmediate(*p);
                break;
            case Trigger::DestroyDeferred:
                Destroy(*p);
                // Destroy only marks the root. The OnDisable and OnDestroy walk happens when this
                // frame ends.
                Frames(1);
                break;
            // Handled in the branch above; listed so that the switch names every trigger.
            case Trigger::Create:
                break;
        }
    }
    // Start, Update and LateUpdate entries are dropped, because the deferred case runs a whole
    // frame before this check.
    EXPECT_EQ(Only(log, {"Awake", "OnEnable", "OnDisable", "OnDestroy"}), c.expected);
    // Whatever is left keeps running (and under the sanitizers nothing freed is touched).
    Frames(2);
    if (c.error) {
        // Exactly one line: the failure is reported once, and neither the rest of the walk nor the
        // two extra frames add another.
        EXPECT_EQ(capture.count(LogLevel::Error), 1u);
        EXPECT_TRUE(capture.contains(LogLevel::Error, c.error));
    } else {
        EXPECT_EQ(capture.count(LogLevel::Error), 0u);
    }
}

// Awake and OnEnable as the tree is created.
INSTANTIATE_TEST_SUITE_P(
    Create, WalkTable,
    ::testing::Values(
        WalkCase{"nothing_happens", Trigger::Create, "a1", "Awake", [](Recorder&) {},
                 Calls({"p.A", "p.E", "a1.A", "a1.E", "a2.A", "a2.E", "a3.A", "a3.E", "x.A", "x.E",
                        "b.A", "b.E", "c.A", "c.E"})},
        WalkCase{"awake_destroys_own_object", Trigger::Create, "a1", "Awake", DestroyOwnObject(),
                 Calls({"p.A", "p.E", "a1.A", "a1.X", "b.A", "b.E", "c.A", "c.E"})},
        WalkCase{"awake_destroys_own_component", Trigger::Create, "a1", "Awake",
                 DestroyOwnComponent(),
                 Calls({"p.A", "p.E", "a1.A", "a1.X", "a2.A", "a2.E", "a3.A", "a3.E", "x.A", "x.E",
                        "b.A", "b.E", "c.A", "c.E"})},
        WalkCase{"awake_destroys_later_sibling", Trigger::Create, "a1", "Awake",
                 DestroyObject("P/B"),
                 Calls({"p.A", "p.E", "a1.A", "a1.E", "a2.A", "a2.E", "a3.A", "a3.E", "x.A", "x.E",
                        "c.A", "c.E"})},
        WalkCase{"awake_destroys_parent", Trigger::Create, "a1", "Awake", DestroyObject("P"),
                 Calls({"p.A", "p.E", "a1.A", "p.D", "p.X", "a1.X"})},
        WalkCase{"awake_destroys_child", Trigger::Create, "a1", "Awake", DestroyObject("P/A/A1"),
                 Calls({"p.A", "p.E", "a1.A", "a1.E", "a2.A", "a2.E", "a3.A", "a3.E", "b.A", "b.E",
                        "c.A", "c.E"})},
        WalkCase{"awake_switches_parent_off", Trigger::Create, "a1", "Awake", SetActive("P", false),
                 Calls({"p.A", "p.E", "a1.A", "p.D"})},
        WalkCase{"awake_returns_own_object_to_pool", Trigger::Create, "a1", "Awake",
                 ReturnOwnObjectToPool(),
                 Calls({"p.A", "p.E", "a1.A", "b.A", "b.E", "c.A", "c.E"})},
        WalkCase{"enable_switches_own_object_off", Trigger::Create, "a1", "OnEnable",
                 SetActive("P/A", false),
                 Calls({"p.A", "p.E", "a1.A", "a1.E", "a1.D", "b.A", "b.E", "c.A", "c.E"})},
        WalkCase{"enable_returns_own_object_to_pool", Trigger::Create, "a1", "OnEnable",
                 ReturnOwnObjectToPool(),
                 Calls({"p.A", "p.E", "a1.A", "a1.E", "a1.D", "b.A", "b.E", "c.A", "c.E"})},
        WalkCase{"enable_moves_later_sibling_to_pool", Trigger::Create, "a1", "OnEnable",
                 Reparent("P/C", "Pool"),
                 Calls({"p.A", "p.E", "a1.A", "a1.E", "a2.A", "a2.E", "a3.A", "a3.E", "x.A", "x.E",
                        "b.A", "b.E"})},
        WalkCase{"enable_moves_later_sibling_to_active_root", Trigger::Create, "a1", "OnEnable",
                 Reparent("P/C", "R"),
                 Calls({"p.A", "p.E", "a1.A", "a1.E", "c.A", "c.E", "a2.A", "a2.E", "a3.A", "a3.E",
                        "x.A", "x.E", "b.A", "b.E"})},
        WalkCase{"awake_creates_child_of_own_object", Trigger::Create, "a1", "Awake",
                 CreateObject("P/A"),
                 Calls({"p.A", "p.E", "a1.A", "n.A", "n.E", "a1.E", "a2.A", "a2.E", "a3.A", "a3.E",
                        "x.A", "x.E", "b.A", "b.E", "c.A", "c.E"})},
        WalkCase{"awake_throws", Trigger::Create, "a1", "Awake", Throw(),
                 Calls({"p.A", "p.E", "a1.A", "a1.E", "a2.A", "a2.E", "a3.A", "a3.E", "x.A", "x.E",
                        "b.A", "b.E", "c.A", "c.E"}),
                 "A (Recorder).Awake: boom"},
        WalkCase{"enable_throws_int", Trigger::Create, "a1", "OnEnable", ThrowInt(),
                 Calls({"p.A", "p.E", "a1.A", "a1.E", "a2.A", "a2.E", "a3.A", "a3.E", "x.A", "x.E",
                        "b.A", "b.E", "c.A", "c.E"}),
                 "A (Recorder).OnEnable: unknown exception"}),
    [](const auto& info) { return std::string(info.param.name); });

// No Awake entries: the tree woke when it was placed, and switching it back on only enables it
// again.
const std::vector<std::string> kAllEnabled =
    Calls({"p.E", "a1.E", "a2.E", "a3.E", "x.E", "b.E", "c.E"});
// Switching off runs in the same direction as switching on, parents before children, not in
// reverse.
const std::vector<std::string> kAllDisabled =
    Calls({"p.D", "a1.D", "a2.D", "a3.D", "x.D", "b.D", "c.D"});
// Two full passes: every component is disabled before the first OnDestroy. Many rows expect
// exactly this log although their action destroys or switches off part of the tree. A component
// that was already called must not be called again, and one that is called early in its pass must
// not shift the others.
const std::vector<std::string> kAllDestroyed =
    Calls({"p.D", "a1.D", "a2.D", "a3.D", "x.D", "b.D", "c.D", "p.X", "a1.X", "a2.X", "a3.X", "x.X",
           "b.X", "c.X"});

// OnEnable as the inactive root is switched on.
INSTANTIATE_TEST_SUITE_P(
    Enable, WalkTable,
    ::testing::Values(
        WalkCase{"nothing_happens", Trigger::Enable, "a1", "OnEnable", [](Recorder&) {},
                 kAllEnabled},
        WalkCase{"enable_destroys_own_object", Trigger::Enable, "a1", "OnEnable",
                 DestroyOwnObject(),
                 Calls({"p.E", "a1.E", "a1.D", "a1.X", "a2.X", "a3.X", "x.X", "b.E", "c.E"})},
        WalkCase{"enable_returns_own_object_to_pool", Trigger::Enable, "a1", "OnEnable",
                 ReturnOwnObjectToPool(), Calls({"p.E", "a1.E", "a1.D", "b.E", "c.E"})},
        WalkCase{"enable_destroys_earlier_component", Trigger::Enable, "a2", "OnEnable",
                 DestroyComponent("P/A", "a1"),
                 Calls({"p.E", "a1.E", "a2.E", "a1.D", "a1.X", "a3.E", "x.E", "b.E", "c.E"})},
        WalkCase{"enable_switches_parent_off", Trigger::Enable, "a1", "OnEnable",
                 SetActive("P", false), Calls({"p.E", "a1.E", "p.D", "a1.D"})},
        WalkCase{"enable_destroys_parent", Trigger::Enable, "a1", "OnEnable", DestroyObject("P"),
                 Calls({"p.E", "a1.E", "p.D", "a1.D", "p.X", "a1.X", "a2.X", "a3.X", "x.X", "b.X",
                        "c.X"})},
        WalkCase{"enable_switches_later_sibling_off", Trigger::Enable, "a1", "OnEnable",
                 SetActive("P/B", false), Calls({"p.E", "a1.E", "a2.E", "a3.E", "x.E", "c.E"})},
        WalkCase{"enable_creates_root", Trigger::Enable, "a1", "OnEnable", CreateObject(),
                 Calls({"p.E", "a1.E", "n.A", "n.E", "a2.E", "a3.E", "x.E", "b.E", "c.E"})}),
    [](const auto& info) { return std::string(info.param.name); });

// OnDisable as the active root is switched off.
INSTANTIATE_TEST_SUITE_P(
    Disable, WalkTable,
    ::testing::Values(
        WalkCase{"nothing_happens", Trigger::Disable, "a1", "OnDisable", [](Recorder&) {},
                 kAllDisabled},
        WalkCase{"disable_destroys_own_object", Trigger::Disable, "a1", "OnDisable",
                 DestroyOwnObject(),
                 Calls({"p.D", "a1.D", "a2.D", "a3.D", "x.D", "a1.X", "a2.X", "a3.X", "x.X", "b.D",
                        "c.D"})},
        WalkCase{"disable_moves_later_sibling_to_pool", Trigger::Disable, "a1", "OnDisable",
                 Reparent("P/C", "Pool"),
                 Calls({"p.D", "a1.D", "c.D", "a2.D", "a3.D", "x.D", "b.D"})},
        WalkCase{"disable_switches_later_sibling_off", Trigger::Disable, "a1", "OnDisable",
                 SetActive("P/C", false),
                 Calls({"p.D", "a1.D", "c.D", "a2.D", "a3.D", "x.D", "b.D"})},
        WalkCase{"disable_destroys_parent", Trigger::Disable, "a1", "OnDisable", DestroyObject("P"),
                 kAllDestroyed},
        WalkCase{"disable_switches_root_back_on", Trigger::Disable, "a1", "OnDisable",
                 SetActive("P", true), Calls({"p.D", "a1.D", "p.E", "a1.E"})},
        WalkCase{"disable_destroys_child", Trigger::Disable, "a1", "OnDisable",
                 DestroyObject("P/A/A1"),
                 Calls({"p.D", "a1.D", "x.D", "x.X", "a2.D", "a3.D", "b.D", "c.D"})},
        WalkCase{"disable_creates_root", Trigger::Disable, "a1", "OnDisable", CreateObject(),
                 Calls({"p.D", "a1.D", "n.A", "n.E", "a2.D", "a3.D", "x.D", "b.D", "c.D"})}),
    [](const auto& info) { return std::string(info.param.name); });

// OnDisable, then OnDestroy, as the root is destroyed; objects and components that join the
// dying tree meanwhile die with it, after the others.
INSTANTIATE_TEST_SUITE_P(
    Destroy, WalkTable,
    ::testing::Values(
        WalkCase{"nothing_happens", Trigger::DestroyNow, "a1", "OnDisable", [](Recorder&) {},
                 kAllDestroyed},
        WalkCase{"disable_destroys_earlier_component", Trigger::DestroyNow, "a2", "OnDisable",
                 DestroyComponent("P/A", "a1"), kAllDestroyed},
        WalkCase{"disable_destroys_own_object", Trigger::DestroyNow, "a1", "OnDisable",
                 DestroyOwnObject(), kAllDestroyed},
        WalkCase{"destroy_destroys_later_sibling", Trigger::DestroyNow, "a1", "OnDestroy",
                 DestroyObject("P/B"), kAllDestroyed},
        WalkCase{"disable_switches_own_object_off", Trigger::DestroyNow, "a1", "OnDisable",
                 SetActive("P/A", false), kAllDestroyed},
        WalkCase{"disable_attaches_new_child", Trigger::DestroyNow, "a1", "OnDisable",
                 CreateObject("P/A"),
                 Calls({"p.D", "a1.D", "n.A", "n.E", "a2.D", "a3.D", "x.D", "b.D", "c.D", "p.X",
                        "a1.X", "a2.X", "a3.X", "x.X", "b.X", "c.X", "n.D", "n.X"})},
        WalkCase{"destroy_attaches_new_child", Trigger::DestroyNow, "a1", "OnDestroy",
                 CreateObject("P/A"),
                 Calls({"p.D", "a1.D", "a2.D", "a3.D", "x.D", "b.D", "c.D", "p.X", "a1.X", "n.A",
                        "n.E", "a2.X", "a3.X", "x.X", "b.X", "c.X", "n.D", "n.X"})},
        WalkCase{"disable_adds_component_to_dying_object", Trigger::DestroyNow, "a1", "OnDisable",
                 AddComponentTo("P/A"),
                 Calls({"p.D", "a1.D", "n.A", "n.E", "a2.D", "a3.D", "x.D", "b.D", "c.D", "p.X",
                        "a1.X", "a2.X", "a3.X", "x.X", "b.X", "c.X", "n.D", "n.X"})},
        WalkCase{"destroy_creates_root", Trigger::DestroyNow, "a1", "OnDestroy", CreateObject(),
                 Calls({"p.D", "a1.D", "a2.D", "a3.D", "x.D", "b.D", "c.D", "p.X", "a1.X", "n.A",
                        "n.E", "a2.X", "a3.X", "x.X", "b.X", "c.X"})},
        WalkCase{"disable_moves_own_object_out", Trigger::DestroyNow, "a1", "OnDisable",
                 Reparent("P/A", "R"), kAllDestroyed, "is being destroyed"},
        WalkCase{"destroy_moves_child_out", Trigger::DestroyNow, "a1", "OnDestroy",
                 Reparent("P/A/A1", "R"), kAllDestroyed, "is being destroyed"},
        WalkCase{"disable_switches_parent_off", Trigger::DestroyNow, "a1", "OnDisable",
                 SetActive("P", false), kAllDestroyed},
        WalkCase{"destroy_throws_int", Trigger::DestroyNow, "a1", "OnDestroy", ThrowInt(),
                 kAllDestroyed, "A (Recorder).OnDestroy: unknown exception"},
        WalkCase{"deferred_destroy_attaches_new_child", Trigger::DestroyDeferred, "a1", "OnDestroy",
                 CreateObject("P/A"),
                 Calls({"p.D", "a1.D", "a2.D", "a3.D", "x.D", "b.D", "c.D", "p.X", "a1.X", "n.A",
                        "n.E", "a2.X", "a3.X", "x.X", "b.X", "c.X", "n.D", "n.X"})},
        WalkCase{"deferred_disable_destroys_earlier_component", Trigger::DestroyDeferred, "a2",
                 "OnDisable", DestroyComponent("P/A", "a1"), kAllDestroyed}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the end of a scene, of the game and of the runtime ----

enum class Ending { SceneSwap, Quit, Teardown };

// One row for the larger endings: how everything ends, whether the creating object is persistent,
// and in which callback it makes the newcomer.
struct EndingCase {
    const char* name;
    Ending ending;
    bool persistent;       // the creating object survives scene loads
    const char* callback;  // where it creates "N" (recorder "n")
    std::vector<std::string> expected;
};

void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.name;
}

class EndingTable : public ReentrantWalkTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingTable, ObjectsCreatedWhileEverythingGoesAreNeverFreedWhileRegistered) {
    const EndingCase& c = GetParam();
    // The builder runs when the scene is loaded and returns detached roots, so "next" wakes only
    // once the loader places them.
    runtime->scenes().RegisterScene("Next", [this] {
        std::vector<std::unique_ptr<GameObject>> roots;
        auto root = GameObject::CreateDetached("NextRoot");
        root->AddComponent<Recorder>(&log, "next");
        roots.push_back(std::move(root));
        // Returning the local vector by name moves it; a vector of unique_ptr can't be copied.
        return roots;
    });
    GameObject* old = Make("Old");
    // The row is captured by value, so the callback carries its own copy of the callback name to
    // compare with.
    old->AddComponent<Recorder>(&log, "old")->onCallback = [c](Recorder& self,
                                                               const std::string& what) {
        // Find returns null until N exists, which makes the creation happen once even if the
        // callback were to run again.
        if (what == c.callback && !Find("N")) {
            // Builds the action without a parent and runs it on the spot. N therefore stays a root
            // of the active scene, outside the object that is going away.
            CreateObject()(self);
        }
    };
    if (c.persistent) {
        DontDestroyOnLoad(*old);
    }
    // Old has started and is running before the ending begins, and its creation entries are
    // cleared with the rest.
    Frames(1);
    log.clear();
    switch (c.ending) {
        case Ending::SceneSwap: {
            SceneManager::LoadScene("Next");
            Frames(1);
            EXPECT_EQ(Only(log, {"Awake", "OnEnable", "OnDisable", "OnDestroy"}), c.expected);
            const auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
            // An assertion rather than an expectation, since the two lines below index into the
            // vector. The count also shows that N survived the swap and was adopted by the new
            // scene.
            ASSERT_EQ(roots.size(), 2u);
            EXPECT_EQ(roots[0]->name(), "NextRoot") << "the scene's own objects come first";
            EXPECT_EQ(roots[1]->name(), "N") << "created while the old scene went";
            log.clear();
            Frames(2);
            // Both Start calls fall in the frames after the swap. Their order is the reverse of
            // the root list: N woke while the old scene was going, before NextRoot was placed.
            EXPECT_EQ(Only(log, {"Start"}), (std::vector<std::string>{"n.Start", "next.Start"}))
                << "in the order they woke";
            // Leaves early because the log was cleared after its own check; the shared comparison
            // at the end would see different entries.
            return;
        }
        case Ending::Quit:
            runtime->SimulateQuit();
            break;
        case Ending::Teardown:
            // Destroying the runtime has to take N along as well, although N is created while that
            // destruction is under way.
            runtime.reset();
            break;
    }
    EXPECT_EQ(Only(log, {"Awake", "OnEnable", "OnDisable", "OnDestroy"}), c.expected);
}

// The endings differ in N's fate. A swap keeps it, so those rows have no n.D or n.X. Quit and
// teardown must come back for it, so n.D, n.X close the log. When N is made in OnDisable, n.A and
// n.E sit between old.D and old.X; when it is made in OnDestroy, they follow old.X. Persistence
// changes nothing in the sequence.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndingTable,
    ::testing::Values(EndingCase{"swap_destroy_creates", Ending::SceneSwap, false, "OnDestroy",
                                 Calls({"old.D", "old.X", "n.A", "n.E", "next.A", "next.E"})},
                      EndingCase{"swap_disable_creates", Ending::SceneSwap, false, "OnDisable",
                                 Calls({"old.D", "n.A", "n.E", "old.X", "next.A", "next.E"})},
                      EndingCase{"quit_destroy_creates", Ending::Quit, false, "OnDestroy",
                                 Calls({"old.D", "old.X", "n.A", "n.E", "n.D", "n.X"})},
                      EndingCase{"quit_persistent_destroy_creates", Ending::Quit, true, "OnDestroy",
                                 Calls({"old.D", "old.X", "n.A", "n.E", "n.D", "n.X"})},
                      EndingCase{"teardown_disable_creates", Ending::Teardown, false, "OnDisable",
                                 Calls({"old.D", "n.A", "n.E", "old.X", "n.D", "n.X"})},
                      EndingCase{"teardown_persistent_destroy_creates", Ending::Teardown, true,
                                 "OnDestroy",
                                 Calls({"old.D", "old.X", "n.A", "n.E", "n.D", "n.X"})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
