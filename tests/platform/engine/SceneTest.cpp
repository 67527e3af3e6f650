// Scene loading (immediate and in the background), persistence and global queries.
#include <gtest/gtest.h>

#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using enginetest::Recorder;

namespace {

// Checks how one scene replaces another while the engine runs, what survives the change and what
// global queries can find. The fixture registers three scenes, each building one root whose
// Recorder writes to the shared log, then opens Boot, runs a frame so that its start-up callbacks
// are over, and empties the log. The load tests ask SceneManager for a scene and then advance
// frames, because a request alone leaves the active scene as it was. The parameterised fixture
// reuses this setup to run its queries inside Boot.
class SceneTest : public enginetest::EngineTest {
  protected:
    std::vector<std::string> log;

    void SetUp() override {
        for (const std::string name : {"Boot", "A", "B"}) {
            // The factory keeps its own copy of name, because it runs when the scene is loaded,
            // after the loop variable is gone. Registration order counts as well: B is registered
            // third and is expected at build index 2.
            runtime->scenes().RegisterScene(name, [this, name] {
                std::vector<std::unique_ptr<GameObject>> roots;
                auto root = GameObject::CreateDetached(name + "Root");
                root->AddComponent<Recorder>(&log, name);
                roots.push_back(std::move(root));
                return roots;
            });
        }
        runtime->scenes().OpenNow("Boot");
        Frames(1);
        log.clear();
    }
};

TEST_F(SceneTest, ImmediateLoadHappensAtTheEndOfTheFrameAndTheLastRequestWins) {
    // Both requests fall in one frame. A is never built, which shows in the log as the absence of
    // A.Awake and A.OnEnable.
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    std::vector<std::string> loaded;
    // The handler reads the newest log entry, so the stored text records how far B's callbacks had
    // come when the event fired.
    SceneManager::sceneLoaded() +=
        [&](Scene& s, LoadSceneMode) { loaded.push_back(s.name() + " after " + log.back()); };
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "B");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
    // Start is part of the filter on purpose: its absence from the expected list proves that B's
    // Start waits for the next frame.
    EXPECT_EQ(enginetest::Only(log, {"OnDestroy", "Awake", "OnEnable", "Start"}),
              (std::vector<std::string>{"Boot.OnDestroy", "B.Awake", "B.OnEnable"}));
    EXPECT_EQ(loaded, std::vector<std::string>{"B after B.OnEnable"})
        << "the loaded event comes after Awake and OnEnable, before Start";
    Frames(1);
    EXPECT_EQ(log.back(), "B.LateUpdate");
    EXPECT_NE(std::find(log.begin(), log.end(), "B.Start"), log.end());
}

TEST_F(SceneTest, PersistentObjectsSurviveLoadsAndAreStillFound) {
    struct Keeper : Component {};
    GameObject* keep = Make("keep");
    GameObject* child = GameObject::Create("child");
    child->SetParent(keep);
    child->AddComponent<Keeper>();
    DontDestroyOnLoad(*child);  // marking a child marks its root
    // A raw pointer could not tell whether its object was destroyed, so the handle is what gets
    // tested after the load.
    Handle<GameObject> handle(keep);
    SceneManager::LoadScene("A");
    Frames(2);
    EXPECT_TRUE(handle);
    EXPECT_NE(FindObjectOfType<Keeper>(), nullptr);
    // Finding the child by its path also shows that it still hangs under its parent.
    EXPECT_EQ(Find("keep/child"), child);
}

TEST_F(SceneTest, UnknownScenesAreRefusedAndNothingChanges) {
    // Three refusals: an unknown name, an index past the three registered scenes, and the
    // background call, which answers with null instead of an operation.
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(99);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    // The load takes 1 s. After 0.5 s progress lies between 0.3 and 0.9; 2 s later the loading
    // time is long over, yet progress stays at 0.9 while activation is withheld.
    runtime->scenes().SetLoadDuration([](const std::string&) { return 1.0; });
    auto op = SceneManager::LoadSceneAsync("A");
    op->setAllowSceneActivation(false);
    Seconds(0.5f);
    EXPECT_GT(op->progress(), 0.3f);
    EXPECT_LT(op->progress(), 0.9f);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot") << "the old scene keeps running";
    bool completed = false;
    op->completed += [&](AsyncOperation&) { completed = true; };
    op->setAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
}

TEST_F(SceneTest, ASceneChangeDropsTheOldScenesTimersAndRoutines) {
    struct Waiter : Component {
        int* fired;
        void Start() override {
            Invoke("Late", 1.0f, [this] { ++*fired; });
            // The pointer is passed as a parameter, not captured. A coroutine copies its
            // parameters into its own frame, while captures stay in the lambda object, which is a
            // temporary and gone by the time the wait ends.
            StartCoroutine([](int* f) -> Routine {
                co_await WaitForSeconds(1.0f);
                ++*f;
            }(fired));
        }
    };
    int fired = 0;
    // fired is set after AddComponent but before the next frame, which is when Start runs and
    // hands it on.
    Make("waiter")->AddComponent<Waiter>()->fired = &fired;
    Frames(1);
    SceneManager::LoadScene("A");
    // Either 1 s wait would be over within these 2 s, so a count of 0 means that neither outlived
    // the scene.
    Seconds(2.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(runtime->scheduler().runningCount(), 0u);
}

struct QueryCase {
    const char* name;
    bool parentActive;
    bool selfActive;
    bool found;
};

class QueryTable : public SceneTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryTable, GlobalQueriesSkipInactiveObjects) {
    struct Marker : Component {};
    const QueryCase& c = GetParam();
    GameObject* parent = Make("parent");
    GameObject* item = Make("item");
    item->setTag("Ball");
    item->AddComponent<Marker>();
    item->SetParent(parent);
    parent->SetActive(c.parentActive);
    item->SetActive(c.selfActive);
    EXPECT_EQ(FindObjectOfType<Marker>() != nullptr, c.found);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), c.found ? 1u : 0u);
    EXPECT_EQ(FindWithTag("Ball") != nullptr, c.found);
    EXPECT_EQ(FindGameObjectsWithTag("Ball").size(), c.found ? 1u : 0u);
    EXPECT_EQ(Find("item") != nullptr, c.found);
    EXPECT_EQ(Find("parent/item") != nullptr, c.found);
    EXPECT_EQ(parent->FindChild("item"), item) << "a child lookup includes inactive objects";
    // Passing true includes inactive objects and finds the marker in all three cases; without it
    // the result follows c.found.
    EXPECT_EQ(parent->GetComponentInChildren<Marker>(true) != nullptr, true);
    EXPECT_EQ(parent->GetComponentInChildren<Marker>() != nullptr, c.found);
    const auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
    EXPECT_NE(std::find(roots.begin(), roots.end(), parent), roots.end())
        << "root lists include inactive roots";
}

INSTANTIATE_TEST_SUITE_P(Cases, QueryTable,
                         ::testing::Values(QueryCase{"both_active", true, true, true},
                                           QueryCase{"parent_off", false, true, false},
                                           QueryCase{"self_off", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
