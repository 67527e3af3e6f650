/*
 * Checks how two kinds of singleton find or make their instance. The component kind looks for one
 * in the scene first and, failing that, creates a root object named after kTypeName that outlives
 * scene loads; the plain kind is built on first access. Scenes are registered as factories, so
 * each load builds new objects and a test can tell an old instance from its replacement.
 */
#include <gtest/gtest.h>

#include "core/MonoSingleton.h"
#include "core/Singleton.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Watchdog.h"

namespace {

class Manager : public MonoSingleton<Manager> {
  public:
    static constexpr std::string_view kTypeName = "Game.Manager";
};

class SingletonTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        for (const std::string name : {"WithManager", "Empty"}) {
            // The name is captured by value because the factory runs later, on each load, when the
            // loop variable is gone.
            runtime->scenes().RegisterScene(name, [name] {
                std::vector<std::unique_ptr<engine::GameObject>> roots;
                auto root = engine::GameObject::CreateDetached(name + "Root");
                if (name == "WithManager") {
                    root->AddComponent<Manager>();
                }
                roots.push_back(std::move(root));
                return roots;
            });
        }
    }
    int SingletonObjects() const {
        int n = 0;
        runtime->ForEachRoot(
            [&](engine::GameObject& go) { n += go.name() == "(singleton) Game.Manager" ? 1 : 0; });
        return n;
    }
};

TEST_F(SingletonTest, AComponentInTheSceneIsUsedAndNothingIsCreated) {
    runtime->scenes().OpenNow("WithManager");
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name(), "WithManagerRoot");
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(SingletonObjects(), 0);
}

TEST_F(SingletonTest, AMissingOneIsCreatedOnceAndSurvivesLoads) {
    runtime->scenes().OpenNow("Empty");
    Manager* m = Manager::Instance();
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(SingletonObjects(), 1);
    engine::SceneManager::LoadScene("Empty");
    // A requested load takes effect in the next frame, unlike OpenNow, which the tests use without
    // stepping.
    Frames(1);
    EXPECT_EQ(Manager::Instance(), m);
}

TEST_F(SingletonTest, AFoundOneDiesWithItsSceneAndIsReplaced) {
    runtime->scenes().OpenNow("WithManager");
    Manager* first = Manager::Instance();
    // A handle turns false once its component is destroyed; the raw pointer would dangle after the
    // load and say nothing.
    engine::Handle<Manager> old(first);
    engine::SceneManager::LoadScene("WithManager");
    Frames(1);
    EXPECT_FALSE(old);
    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().name(), "WithManagerRoot");
    engine::SceneManager::LoadScene("Empty");
    Frames(1);
    EXPECT_EQ(Manager::Instance()->gameObject().name(), "(singleton) Game.Manager");
}

// Asks for its own instance while it wakes, inside the lookup that creates it.
class SelfAsking : public MonoSingleton<SelfAsking> {
  public:
    static constexpr std::string_view kTypeName = "Game.SelfAsking";
    SelfAsking* seenInAwake = nullptr;
    void Awake() override { seenInAwake = Instance(); }
};

TEST_F(SingletonTest, AnAwakeThatAsksForItsOwnInstanceGetsItself) {
    runtime->scenes().OpenNow("Empty");
    // Awake calls Instance() again before the outer call has returned, so a lock that cannot be
    // re-entered would hang here. The watchdog turns such a hang into a failed test.
    SelfAsking* instance =
        testsupport::ReturnsWithin10s("SelfAsking::Instance() deadlocked inside its own Awake",
                                      [] { return SelfAsking::Instance(); });
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->seenInAwake, instance);
    EXPECT_EQ(SelfAsking::Instance(), instance);
    int holders = 0;
    runtime->ForEachRoot([&](engine::GameObject& go) {
        holders += go.name() == "(singleton) Game.SelfAsking" ? 1 : 0;
    });
    // Exactly one holder: the inner call must find the component being created, not make a second
    // object.
    EXPECT_EQ(holders, 1);
}

TEST_F(SingletonTest, NothingIsCreatedDuringTeardown) {
    struct AsksOnDestroy : engine::Component {
        Manager** seen;
        void OnDestroy() override { *seen = Manager::Instance(); }
    };
    // Starts as a non-null marker that is never dereferenced, so a null afterwards proves that
    // OnDestroy ran and wrote its result.
    Manager* seen = reinterpret_cast<Manager*>(1);
    Make("asker")->AddComponent<AsksOnDestroy>()->seen = &seen;
    // Destroying the runtime destroys its objects, which triggers OnDestroy; the answer is kept in
    // a local because the component is gone by the next line.
    runtime.reset();
    EXPECT_EQ(seen, nullptr);
}

struct Plain : Singleton<Plain> {
    static constexpr std::string_view kTypeName = "RavoAds.Plain";
    int inits = 0;
    void Init() override { ++inits; }
};

TEST(PlainSingletonTest, OneInstanceAndNoAutomaticInit) {
    Plain& a = Plain::Instance();
    Plain& b = BaseSpace::Singleton<Plain>::Instance();
    EXPECT_EQ(&a, &b);
    // Instance() does not call Init, so code that needs it has to call it.
    EXPECT_EQ(a.inits, 0);
}

}  // namespace

namespace {
// Has a type of its own because the line is logged on the first access per type in the process; an
// earlier use elsewhere would leave nothing to capture.
struct Logged : Singleton<Logged> {
    static constexpr std::string_view kTypeName = "Game.Logged";
};

TEST(PlainSingletonTest, TheFirstAccessWritesOneNewInstanceLine) {
    engine::LogCapture capture;
    Logged::Instance();
    Logged::Instance();
    ASSERT_EQ(capture.count(), 1u);
    // Finding the text at position 0 makes this a prefix test, since the hash that follows is not
    // fixed.
    EXPECT_EQ(capture.lines()[0].text.rfind("New Instance:Game.Logged Hash :", 0), 0u);
}
}  // namespace
