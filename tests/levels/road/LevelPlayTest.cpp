// Every shipped level, played from the level scene with the carving of its touch script, as a
// player would: the balls roll into the truck, the finish pad is tapped, the result panel
// opens and its gems are collected, which builds the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/TagIDs.h"
#include "cross_promotion/network/HttpHandler.h"
#include "levels/Ball.h"
#include "levels/BallsCountLevelManager.h"
#include "levels/FinishTruck.h"
#include "levels/LevelBehaviour.h"
#include "levels/MyLevelManager.h"
#include "levels/terrain/LevelManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "tests/levels/road/LevelSceneTest.h"

namespace leveltest {
namespace {

using engine::PlayerPrefs;

struct LevelCase {
    int level;
    const char* levelTemplate;
    const char* script;
    bool bonus;
    float seconds;  // how long the script needs, result panel included
};

std::ostream& operator<<(std::ostream& os, const LevelCase& c) {
    return os << c.levelTemplate;
}

class LevelPlayTest : public LevelSceneTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelPlayTest, TheLevelIsWonWithTheCarvingOfItsScript) {
    const LevelCase& c = GetParam();
    // The normal-level count of a player who got here: level 5 is the only bonus level before
    // the last one, and level 11 is the tenth normal level, with the truck reward.
    PlayerPrefs::SetInt(TagIDs::NormalLevelNum, c.level > 5 ? c.level - 1 : c.level);
    Play(c.level, std::string(GAME_ASSETS_DIR) + "/touch/" + c.script);
    const MyLevelManager* levels = MyLevelManager::Instance();
    ASSERT_NE(levels, nullptr);
    ASSERT_TRUE(levels->_currentLevel) << "the level is built";
    EXPECT_EQ(levels->_currentLevel->gameObject().name(), c.levelTemplate);
    EXPECT_EQ(levels->_currentLevel->isGemLevel, c.bonus);

    Seconds(c.seconds);
    EXPECT_TRUE(finger->errors().empty());
    EXPECT_EQ(PanelShown("Canvas/SuccessPanel"), !c.bonus);
    EXPECT_EQ(PanelShown("Canvas/GemPanel"), c.bonus);
    EXPECT_FALSE(PanelShown("Canvas/ReplayLevelInterface")) << "never lost on the way";
    EXPECT_FALSE(PanelShown("Canvas/NoBallsMoveUI"));
    EXPECT_FALSE(LevelManager::Instance()->isPlaying);
    EXPECT_EQ(CrossPromotion::Network::HttpHandler::reportLevelCount(), 1);
    if (c.bonus) {
        EXPECT_GT(PlayerPrefs::GetInt(TagIDs::ObtainGemNumInThisLevel, 0), 0);
    } else {
        EXPECT_GE(PlayerPrefs::GetInt(TagIDs::StarsNum, 0), 1) << "won with at least a star";
        EXPECT_GT(PlayerPrefs::GetInt(TagIDs::AllBallNum, 0), 0) << "balls brought home";
    }

    // The script goes on through the result panel: collected, paid, and the next level built.
    const int earned = PlayerPrefs::GetInt(TagIDs::ObtainGemNumInThisLevel, 0);
    Seconds(c.bonus ? 6.0f : c.level == 11 ? 9.5f : 4.0f);
    EXPECT_TRUE(finger->finished());
    EXPECT_TRUE(finger->errors().empty());
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0), earned);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SavedLevelNum, 0), c.level + 1);
    EXPECT_EQ(MyLevelManager::Instance()->LevelNum(), c.level + 1) << "the next level is built";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPlayTest,
                         ::testing::Values(LevelCase{1, "Level01", "level01.json", false, 10.0f},
                                           LevelCase{2, "Level02", "level02.json", false, 11.0f},
                                           LevelCase{3, "Level03", "level03.json", false, 11.0f},
                                           LevelCase{4, "Level04", "level04.json", false, 12.0f},
                                           LevelCase{5, "Level05", "level05.json", true, 10.0f},
                                           LevelCase{6, "Level06", "level06.json", false, 11.0f},
                                           LevelCase{7, "Level07", "level07.json", false, 11.0f},
                                           LevelCase{8, "Level08", "level08.json", false, 12.0f},
                                           LevelCase{9, "Level09", "level09.json", false, 12.0f},
                                           LevelCase{10, "Level10", "level10.json", false, 13.0f},
                                           LevelCase{11, "Level11", "level11.json", false, 13.0f},
                                           LevelCase{12, "Level12", "level12.json", false, 13.0f}),
                         [](const auto& info) { return std::string(info.param.levelTemplate); });

// A ball shrunk by the funnel that lands on the truck's rim, or on a guide beside it, rolls
// into the bed: nothing above the bed outside it can hold a ball.
TEST_F(LevelSceneTest, ABallDroppedOnTheTrucksRimEndsInTheBed) {
    for (const float x : {-1.6f, -1.5f, -1.3f, -1.2f, 1.2f, 1.3f, 1.5f, 1.6f}) {
        SCOPED_TRACE(x);
        Open(1);
        engine::GameObject* truck = engine::Find("Truck");
        ASSERT_NE(truck, nullptr);
        const engine::Handle<engine::GameObject> ball = engine::FindWithTag("Ball");
        ASSERT_TRUE(ball);
        ball->GetComponent<Ball>()->SetIsActive(true);
        ball->GetComponent<engine::CircleCollider2D>()->setRadius(0.15f);
        auto* body = ball->GetComponent<engine::Rigidbody2D>();
        const engine::Vector3 rim = truck->transform().TransformPoint({x, 2.6f, 0.0f});
        body->setPosition({rim.x, rim.y});
        body->setVelocity({0.0f, 0.0f});
        body->WakeUp();
        Seconds(4.0f);
        if (!ball) {
            // Fell off the outer side of a guide into the kill zone: only from beyond the rim.
            EXPECT_GT(std::abs(x), 1.55f) << "a drop onto the rim ends in the bed";
            continue;
        }
        const engine::Vector3 at =
            truck->transform().InverseTransformPoint(ball->transform().position());
        EXPECT_TRUE(std::abs(at.x) < 1.2f && at.y > 0.0f && at.y < 2.0f)
            << "the ball rests at " << at.x << ", " << at.y << " of the truck";
    }
}

TEST_F(LevelSceneTest, ABadCarvingLosesTheLevelAndTheLoseDialogReplaysIt) {
    Play(1, std::string(GAME_TEST_DATA_DIR) + "/lose_level01.json");
    const engine::Handle<LevelBehaviour> lost = MyLevelManager::Instance()->_currentLevel;
    Seconds(5.0f);  // every ball went past the truck into the kill zone
    EXPECT_EQ(BallsCountLevelManager::EnableBallsNum(), 0);
    EXPECT_TRUE(PanelShown("Canvas/ReplayLevelInterface"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the level is frozen under the dialog";

    Seconds(1.5f);  // the dialog's replay button is tapped
    EXPECT_TRUE(finger->errors().empty());
    EXPECT_FALSE(PanelShown("Canvas/ReplayLevelInterface"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(lost) << "the lost level is gone";
    EXPECT_TRUE(MyLevelManager::Instance()->_currentLevel);
    EXPECT_EQ(BallsCountLevelManager::EnableBallsNum(), 12) << "the same level, balls back";
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SavedLevelNum), 1);
    const auto events = engine::GameAnalyticsSdk::Instance().EventTexts();
    EXPECT_NE(std::find(events.begin(), events.end(), "Progression:Fail:level_1"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "Ad:Show:Interstitial:Tivra:Replay"),
              events.end());
    const auto tracked = java.tracking.LevelReports();
    EXPECT_NE(std::find(tracked.begin(), tracked.end(), "fail:1"), tracked.end());
    EXPECT_TRUE(PanelShown("Canvas/MainPanel")) << "the replay lands on the home screen";
}

TEST_F(LevelSceneTest, AStuckLevelOffersToGoOnAndThenToReplay) {
    Play(1, std::string(GAME_TEST_DATA_DIR) + "/stuck_level01.json");
    Seconds(8.0f);  // the channel stops in the sand: the balls stand still from about 3 s
    EXPECT_FALSE(PanelShown("Canvas/NoBallsMoveUI"));
    Seconds(2.0f);
    EXPECT_TRUE(PanelShown("Canvas/NoBallsMoveUI")) << "six seconds of standstill";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);

    Seconds(2.5f);  // "go on"
    EXPECT_FALSE(PanelShown("Canvas/NoBallsMoveUI"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Seconds(5.0f);
    EXPECT_FALSE(PanelShown("Canvas/NoBallsMoveUI"));
    Seconds(1.5f);
    EXPECT_TRUE(PanelShown("Canvas/NoBallsMoveUI")) << "still stuck: asked again";

    const engine::Handle<LevelBehaviour> stuck = MyLevelManager::Instance()->_currentLevel;
    Seconds(2.0f);  // "replay"
    EXPECT_TRUE(finger->errors().empty());
    EXPECT_FALSE(PanelShown("Canvas/NoBallsMoveUI")) << "the replay closes the dialog too";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(stuck);
    EXPECT_EQ(BallsCountLevelManager::EnableBallsNum(), 12);
}

}  // namespace
}  // namespace leveltest
