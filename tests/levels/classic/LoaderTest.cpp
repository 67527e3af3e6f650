// Scene loading by build index, and the scene-surviving parts of the older core that every
// scene brings along: the loader, the logo and the ball meshes. The first of each stays; the
// copies of later scenes go away.
#include "levels/classic/Loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "levels/classic/BallAssets.h"
#include "levels/classic/GameManager.h"
#include "levels/classic/Logo.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/World.h"
#include "platform/render/Mesh.h"
#include "tests/levels/classic/ClassicTest.h"

namespace classictest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Works on twelve empty scenes, S0 to S11, so the name of the active scene tells which build index
// was opened.
class LoaderTest : public ClassicTest {
  protected:
    void SetUp() override { MakeBuildList(12); }

    Loader* MakeLoader() { return Make("Loader")->AddComponent<Loader>(); }
    // Surviving objects live in a scene of their own, so comparing scene addresses is enough.
    bool Persistent(const GameObject& go) { return go.scene() == &runtime->scenes().persistent(); }
};

TEST_F(LoaderTest, TheFirstLoaderStaysAndOpensTheSavedLevelOrTheSceneAfterTheLast) {
    const struct {
        int saved;  // 0: nothing saved
        // With nothing saved the index stays at 1. A saved 12 lies one past the last scene, so S11
        // opens instead.
        const char* scene;
    } cases[] = {{0, "S1"}, {1, "S1"}, {7, "S7"}, {10, "S10"}, {11, "S11"}, {12, "S11"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        // The list made in SetUp belonged to the engine just destroyed and has to be registered
        // again.
        MakeBuildList(12);
        if (c.saved > 0) {
            PlayerPrefs::SetInt("LastLevel", c.saved);
        }
        Loader* loader = MakeLoader();
        EXPECT_EQ(Loader::instance(), loader);
        EXPECT_TRUE(Persistent(loader->gameObject()));
        // The loader keeps the number as saved: for 12 it still says 12, although scene 11 is
        // opened.
        EXPECT_EQ(loader->lastLevelIndex, c.saved > 0 ? c.saved : 1);
        // The scene is not checked before a frame has run, since the load takes effect there.
        Frames(1);
        EXPECT_EQ(ActiveScene(), c.scene);
        EXPECT_EQ(Loader::instance(), loader) << "it survives the load";
    }
}

TEST_F(LoaderTest, ALaterLoaderGoesAwayAtOnceWithoutReadingOrOpeningAnything) {
    PlayerPrefs::SetInt("LastLevel", 3);
    Loader* first = MakeLoader();
    Frames(1);
    ASSERT_EQ(ActiveScene(), "S3");

    // A different saved level makes a wrong second read or load visible: it would show as 5 or S5.
    PlayerPrefs::SetInt("LastLevel", 5);
    Loader* later = MakeLoader();
    EXPECT_TRUE(later->gameObject().isDestroyRequested());
    EXPECT_FALSE(Persistent(later->gameObject())) << "it does not move to the surviving objects";
    EXPECT_EQ(later->lastLevelIndex, 1) << "the saved level is not read again";
    // The handle turns empty when its object is destroyed, whereas the raw pointer would dangle
    // after the frames below.
    const engine::Handle<Loader> gone = later;
    Frames(3);
    EXPECT_FALSE(gone);
    EXPECT_EQ(ActiveScene(), "S3") << "no scene is opened again";
    EXPECT_EQ(Loader::instance(), first);
    EXPECT_EQ(first->lastLevelIndex, 3);
}

TEST_F(LoaderTest, NextLevelFollowsTheGameManagersLevelAndRestartReopensTheActiveScene) {
    Loader* loader = MakeLoader();
    Frames(1);
    const struct {
        int level;
        // The next index is the level plus one, held at the last scene: 9 leads to S10, while 10
        // and 11 both end at S11.
        const char* scene;
    } cases[] = {{1, "S2"}, {4, "S5"}, {9, "S10"}, {10, "S11"}, {11, "S11"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The loader itself still remembers level 1, so the scenes reached below can only follow
        // from the manager's level.
        MakeGame(c.level);
        loader->NextLevel();
        Frames(1);
        EXPECT_EQ(ActiveScene(), c.scene);
    }
    // The active scene has the same name before and after a restart, so only counting the loads
    // shows that it was opened again.
    int opened = 0;
    runtime->scenes().sceneLoaded += [&opened](engine::Scene& scene, engine::LoadSceneMode) {
        ++opened;
        EXPECT_EQ(scene.name(), "S11");
    };
    Loader::Restart();
    Frames(1);
    EXPECT_EQ(opened, 1);
}

TEST_F(LoaderTest, ReloadTakesTheSurvivingLogoAwaySoThatTheReloadedScenesLogoTakesOver) {
    GameObject* shown = Make("Logo");
    // The tag is set before the component is added, because the logo wakes inside AddComponent.
    shown->setTag("Logo");
    Logo* first = shown->AddComponent<Logo>();
    EXPECT_EQ(Logo::instance(), first);
    EXPECT_EQ(first->logo.get(), shown);
    EXPECT_TRUE(Persistent(*shown));

    GameObject* copy = Make("Logo");  // the next scene's own logo
    copy->setTag("Logo");
    copy->AddComponent<Logo>();
    EXPECT_TRUE(copy->isDestroyRequested());
    EXPECT_FALSE(shown->isDestroyRequested());
    // The copy goes away in this frame, and its end must not clear the instance that belongs to
    // the first logo.
    Frames(1);
    EXPECT_EQ(Logo::instance(), first);

    MakeLoader();  // opens S1
    Frames(1);
    ASSERT_EQ(ActiveScene(), "S1");
    MakeGame(1)->Reload();
    // The instance is given up at once, before the frame that destroys the old object and reloads
    // the scene. The new scene's logo therefore finds the place empty.
    EXPECT_EQ(Logo::instance(), nullptr);
    // Taken while the object still exists, so that its destruction can be seen afterwards.
    const engine::Handle<GameObject> old = shown;
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(ActiveScene(), "S1");
    GameObject* reloaded = Make("Logo");
    reloaded->setTag("Logo");
    EXPECT_EQ(Logo::instance(), reloaded->AddComponent<Logo>());
}

TEST_F(LoaderTest, TheBallMeshesStayWithTheFirstHolderAndAnIndexOutsideTheListGivesNone) {
    auto* first = Make("BallAssets")->AddComponent<BallAssets>();
    auto* later = Make("BallAssets")->AddComponent<BallAssets>();
    EXPECT_EQ(BallAssets::Instance(), first);
    EXPECT_TRUE(later->gameObject().isDestroyRequested());
    EXPECT_TRUE(Persistent(first->gameObject()));

    const auto round = std::make_shared<engine::Mesh>();
    const auto square = std::make_shared<engine::Mesh>();
    first->meshes = {round, square};
    const struct {
        int index;
        // Both ends are covered: with two meshes, 2 is one past the list and -1 lies before it,
        // and neither may read outside it.
        std::shared_ptr<engine::Mesh> mesh;
    } cases[] = {{0, round}, {1, square}, {2, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        first->meshIndex = c.index;
        EXPECT_EQ(first->ballMesh(), c.mesh) << c.index;
    }
}

}  // namespace
}  // namespace classictest
