// The level loader: the level number on first run, the template and colour set of a number,
// what a rebuild tears down, the start events, the normal-level count and the gem grant.
#include "levels/MyLevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/TagIDs.h"
#include "cross_promotion/core/AdBridge.h"
#include "levels/BallsCountLevelManager.h"
#include "levels/CameraController.h"
#include "levels/LevelBehaviour.h"
#include "levels/ui/CoinTweenPanel.h"
#include "levels/ui/GlobalUIManager.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/render/GC.h"
#include "platform/sdk/EventAnalyticsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Gives set k a red of k / 10, so set 6 is 0.6 red and the seven sets all differ. A test can then
// tell which set was applied from the border's colour alone.
engine::Color Set(int k) {
    return {static_cast<float>(k) / 10.0f, 0.0f, 0.0f, 1.0f};
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Tests register their templates and stored values first, then make the loader and run a frame,
// because the loader picks its level when it starts. A test that needs a later level changes the
// number and asks for a rebuild itself.
class MyLevelManagerTest : public LevelRoadTest {
  protected:
    // `count` templates "L00", "L01" ...; `bonus` lists the bonus ones.
    static void Templates(int count, std::vector<int> bonus = {}) {
        // The index counts from 0 while level numbers count from 1, so level 1 builds "L00".
        // Indices below ten are padded to two digits: 5 gives "L05" and 12 gives "L12".
        for (int i = 0; i < count; ++i) {
            const std::string name = (i < 10 ? "L0" : "L") + std::to_string(i);
            auto level = GameObject::CreateDetached(name);
            level->AddComponent<LevelBehaviour>()->isGemLevel =
                std::find(bonus.begin(), bonus.end(), i) != bonus.end();
            // The template is handed over by move, so the bonus mark has to be set on it before
            // this line.
            engine::Resources::RegisterTemplate("Level/" + name, std::move(level));
        }
    }
    // The loader with its four materials and seven colour sets, created now; it builds the
    // level of the stored number when it starts (the next frame).
    MyLevelManager* MakeManager() {
        GameObject* holder = Make("MyLevelManager");
        // The holder stays inactive while the fields are filled in, so that the loader wakes with
        // its materials and colours in place. Waking it earlier would run its first code on empty
        // lists.
        holder->SetActive(false);
        auto* manager = holder->AddComponent<MyLevelManager>();
        // The fixture keeps a share of the border material so that tests can read the colour the
        // loader applied. The other three materials belong to the loader and are not looked at.
        manager->borderMaterial = border;
        manager->wallMaterial = std::make_shared<engine::Material>();
        manager->sandMaterial = std::make_shared<engine::Material>();
        manager->backMaterial = std::make_shared<engine::Material>();
        for (int k = 0; k < MyLevelManager::kColorSetCount; ++k) {
            // One pass adds the same colour to all four lists, so index k means Set(k) in each of
            // them.
            for (auto* colors : {&manager->borderColors, &manager->wallColors, &manager->sandColors,
                                 &manager->backColors}) {
                colors->push_back(Set(k));
            }
        }
        holder->SetActive(true);
        return manager;
    }
    // Gives an empty name when there is no level, so a comparison fails with a readable message
    // instead of following a dead handle.
    static std::string Built(const MyLevelManager& manager) {
        return manager._currentLevel ? manager._currentLevel->gameObject().name() : "";
    }

    std::shared_ptr<engine::Material> border = std::make_shared<engine::Material>();
    std::vector<std::string> calls;  // outlives the engine's teardown
};

TEST_F(MyLevelManagerTest, TheFirstRunStartsAtLevelOneAndStoresIt) {
    Templates(3);
    enginetest::AnalyticsStandIns::StartRavo(*runtime);
    MyLevelManager* manager = MakeManager();
    // The fallback of -1 tells a number that was stored as 1 from one that was never stored. The
    // check comes before the first frame because storing happens as the loader wakes, not when it
    // builds.
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SavedLevelNum, -1), 1) << "stored before any build";
    Frames(1);
    EXPECT_EQ(Built(*manager), "L00");
    EXPECT_TRUE(
        Contains(engine::GameAnalyticsSdk::Instance().EventTexts(), "Progression:Start:Level_1"));
    EXPECT_EQ(java.tracking.LevelReports(), std::vector<std::string>{"start:1"});
}

TEST_F(MyLevelManagerTest, LevelNumbersWrapRoundTheTemplatesAndPickTheirColourSet) {
    Templates(30);
    MyLevelManager* manager = MakeManager();
    Frames(1);
    struct Case {
        int level;
        std::string level_template;
        int colorSet;
    };
    // The template index is (level - 1) % 30, so level 31 gives 0 and "L00", and level 36 gives 5
    // and "L05". The colours follow that index rather than the level number: 6 and 36 both get set
    // 6. Indices 5, 13 and 21 take set 6 in the middle of other runs, as 5 does between 4 and 7,
    // which both have set 1.
    const std::vector<Case> cases = {{1, "L00", 0},  {4, "L03", 0},  {5, "L04", 1},  {6, "L05", 6},
                                     {8, "L07", 1},  {14, "L13", 6}, {13, "L12", 2}, {22, "L21", 6},
                                     {23, "L22", 3}, {28, "L27", 4}, {30, "L29", 5}, {31, "L00", 0},
                                     {36, "L05", 6}};
    for (const Case& c : cases) {
        manager->SetLevelNum(c.level);
        manager->InstantiateNewLevel();
        EXPECT_EQ(Built(*manager), c.level_template) << "level " << c.level;
        EXPECT_EQ(border->color(), Set(c.colorSet)) << "level " << c.level;
    }
}

TEST_F(MyLevelManagerTest, TemplatesPastThirtyKeepTheColoursOfTheLevelBefore) {
    Templates(32);
    // Stored before the loader exists, since a number found in the store is kept and built at the
    // start.
    PlayerPrefs::SetInt(TagIDs::SavedLevelNum, 29);
    MyLevelManager* manager = MakeManager();
    Frames(1);
    // Stops the test here if set 5 was not applied, because the last check would then prove
    // nothing about keeping it.
    ASSERT_EQ(border->color(), Set(5));
    // NextLevel moves the number without building. Two calls take 29 to 31, whose index is (31 -
    // 1) % 32 = 30, the first index that has no colour set, so the border keeps set 5.
    manager->NextLevel();
    manager->NextLevel();
    manager->InstantiateNewLevel();
    EXPECT_EQ(Built(*manager), "L30");
    EXPECT_EQ(border->color(), Set(5));
}

TEST_F(MyLevelManagerTest, WithoutTemplatesAnErrorIsLoggedAndNoLevelIsBuilt) {
    MyLevelManager* manager = MakeManager();
    Frames(2);
    EXPECT_FALSE(manager->_currentLevel);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no level template"));
    // With no templates there is no count to wrap the number by, so the index is expected to be 0
    // rather than the result of a division by zero.
    EXPECT_EQ(manager->LevelIndex(), 0);
}

TEST_F(MyLevelManagerTest, ARebuildTearsTheOldLevelDownAtOnceAndStartsTheCountsAfresh) {
    Templates(2);
    GameObject* game = Make("Game");
    game->setTag("Game");
    // The recorder notes each switch of the tagged object, which is how the test sees that a
    // rebuild turns it off and on again.
    game->AddComponent<enginetest::Recorder>(&calls, "Game");
    GameObject* cameraObject = MakeCamera({0, 0, -15});
    MyLevelManager* manager = MakeManager();
    Frames(1);
    // A handle turns false once its object is destroyed, so it can still be asked after the
    // rebuild, where a plain pointer could not.
    const engine::Handle<LevelBehaviour> first = manager->_currentLevel;
    BallsCountLevelManager::InitiallyBallsState(true);
    // Gives the camera something to lose, so that the check for an empty list cannot pass merely
    // because nothing was ever added.
    cameraObject->GetComponent<CameraController>()->AddBall(*game);
    // Only the difference is compared, as earlier builds may have raised the counter already.
    const int collected = engine::GC::collectCount();
    calls.clear();

    // No frame runs between this call and the checks, so a teardown put off to the end of the
    // frame would fail them.
    manager->InstantiateNewLevel();
    EXPECT_FALSE(first) << "destroyed inside the call";
    EXPECT_EQ(BallsCountLevelManager::EnableBallsNum(), 0);
    EXPECT_TRUE(BallsCountLevelManager::needCheckBalls);
    EXPECT_TRUE(cameraObject->GetComponent<CameraController>()->balls.empty());
    EXPECT_EQ(enginetest::Only(calls, {"OnDisable", "OnEnable"}),
              (std::vector<std::string>{"Game.OnDisable", "Game.OnEnable"}));
    EXPECT_EQ(engine::GC::collectCount(), collected + 1);
    EXPECT_TRUE(log.contains("重玩"));
}

TEST_F(MyLevelManagerTest, InstallIsSentOnceAndLoginOnEveryStartOfTheScene) {
    Templates(1);
    for (int start = 0; start < 2; ++start) {
        MyLevelManager* manager = MakeManager();
        Frames(1);
        // Removes the first loader before the next one is made, while the stored values stay. The
        // second pass is therefore a later start of the same install and adds only a Login.
        engine::DestroyImmediate(manager->gameObject());
    }
    EXPECT_EQ(engine::SocialSdk::Instance().AppEventTexts(),
              (std::vector<std::string>{"Install", "Login", "Login"}));
    EXPECT_EQ(engine::EventAnalyticsSdk::Instance().EventTexts(),
              (std::vector<std::string>{"Install", "Login", "Login"}));
}

TEST_F(MyLevelManagerTest, MilestoneLevelsReportEveryTimeTheirLevelIsBuilt) {
    Templates(6);
    PlayerPrefs::SetInt(TagIDs::SavedLevelNum, 5);
    MyLevelManager* manager = MakeManager();
    Frames(1);
    manager->Replay();
    manager->InstantiateNewLevel();
    const auto events = engine::EventAnalyticsSdk::Instance().EventTexts();
    // Three builds of level 5 have happened: the start, Replay, which builds by itself, and the
    // explicit rebuild.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Level_5"), 3);
    manager->SetLevelNum(6);
    manager->InstantiateNewLevel();
    const auto later = engine::EventAnalyticsSdk::Instance().EventTexts();
    EXPECT_EQ(std::count(later.begin(), later.end(), "Level_5"), 3) << "no milestone at 6";
}

TEST_F(MyLevelManagerTest, BonusLevelsDoNotCountAsNormalLevelsButAdvanceTheLevelNumber) {
    Templates(2, {1});
    MyLevelManager* manager = MakeManager();
    Frames(1);
    // The normal count goes by the level that is built, so it is raised while "L00" still stands.
    // NextLevel then moves the number to 2, but the bonus level appears only with the rebuild
    // below.
    manager->AddNormalLevelNum();
    manager->NextLevel();
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::NormalLevelNum), 2);
    EXPECT_TRUE(log.contains("普通关卡数为：2"));
    manager->InstantiateNewLevel();
    ASSERT_TRUE(manager->_currentLevel->isGemLevel);
    manager->AddNormalLevelNum();
    manager->NextLevel();
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::NormalLevelNum), 2);
    // The number goes from 2 to 3 although the level was a bonus one, while the normal count stays
    // at 2.
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SavedLevelNum), 3);
}

TEST_F(MyLevelManagerTest, TheGemGrantPaysThroughTheCounterTheHooksOrTheStore) {
    Templates(1);
    // No frame is run: the grants below depend on what the loader does as it wakes, not on a built
    // level.
    MakeManager();
    CrossPromotion::AdBridge::AddDiamonds(0);
    MyLevelManager::HandleAddDiamonds(-3);
    EXPECT_TRUE(
        log.hasLine(engine::LogLevel::Warning, "[AdBridge] AddDiamonds amount invalid: -3"));
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SavedGemNum), 0);

    CrossPromotion::AdBridge::AddDiamonds(7);  // no counter, no hooks: the store
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SavedGemNum), 7);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "[AdBridge] Diamonds added: +7"));

    int hooked = 0;
    auto* hooks = Make("GlobalUIManager")->AddComponent<GlobalUIManager>();
    // The hooks lend a grant of their own; the later lender holds the hook, as a loader made
    // after them would.
    CrossPromotion::AdBridge::ConfigureAddDiamonds(
        CrossPromotion::AdBridge::AddDiamondsHandler::Function(&MyLevelManager::HandleAddDiamonds));
    hooks->addCoin += engine::Delegate<void(int)>([&hooked](int amount) { hooked += amount; });
    // Only one route pays a grant: the listener gets the 4 and the stored number stays at 7.
    CrossPromotion::AdBridge::AddDiamonds(4);
    EXPECT_EQ(hooked, 4);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SavedGemNum), 7);

    GameObject* ui = Make("UI");
    // Inactive until its panel is set, so that the manager wakes complete and is found by the next
    // grant.
    ui->SetActive(false);
    ui->AddComponent<MyUIManager>()->coinTweenPanel =
        Make("CoinTweenPanel")->AddComponent<CoinTweenPanel>();
    ui->SetActive(true);
    // The counter comes before the hooks: the store goes from 7 to 17 and the listener keeps its
    // 4.
    CrossPromotion::AdBridge::AddDiamonds(10);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SavedGemNum), 17) << "the counter's AddCoin";
    EXPECT_EQ(hooked, 4);
}

}  // namespace
}  // namespace leveltest
