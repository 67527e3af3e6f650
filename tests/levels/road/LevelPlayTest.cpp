// Every shipped level, played from the level scene with the carving of its touch script, as a
// player would: the balls roll into the truck, the finish pad is tapped and the result panel
// opens. What the result panel then does is the panels' work.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/TagIDs.h"
#include "cross_promotion/network/HttpHandler.h"
#include "levels/FinishTruck.h"
#include "levels/LevelBehaviour.h"
#include "levels/MyLevelManager.h"
#include "levels/terrain/LevelManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"
#include "tests/levels/road/LevelRoadTest.h"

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

class LevelPlayTest : public LevelRoadTest, public ::testing::WithParamInterface<LevelCase> {
  protected:
    void SetUp() override {
        engine::RuntimeOptions options;
        options.assetsDir = GAME_ASSETS_DIR;
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>(options);
        engine::Screen::SetSize(750, 1334);
        runtime->scenes().LoadBuildSettings();
    }
    static bool PanelShown(const char* path) {
        const engine::GameObject* panel = engine::Find(path);
        return panel && panel->activeInHierarchy();
    }
};

TEST_P(LevelPlayTest, TheLevelIsWonWithTheCarvingOfItsScript) {
    const LevelCase& c = GetParam();
    PlayerPrefs::SetInt(TagIDs::SavedLevelNum, c.level);
    engine::TouchScriptPlayer finger(
        engine::TouchScript::Load(std::string(GAME_ASSETS_DIR) + "/touch/" + c.script));
    finger.Play();
    runtime->scenes().OpenNow("MyMainScene");
    Frames(2);
    const MyLevelManager* levels = MyLevelManager::Instance();
    ASSERT_NE(levels, nullptr);
    ASSERT_TRUE(levels->_currentLevel) << "the level is built";
    EXPECT_EQ(levels->_currentLevel->gameObject().name(), c.levelTemplate);
    EXPECT_EQ(levels->_currentLevel->isGemLevel, c.bonus);

    Seconds(c.seconds);
    EXPECT_TRUE(finger.finished());
    EXPECT_TRUE(finger.errors().empty());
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
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPlayTest,
                         ::testing::Values(LevelCase{1, "Level01", "level01.json", false, 10.0f},
                                           LevelCase{2, "Level02", "level02.json", false, 11.0f},
                                           LevelCase{3, "Level03", "level03.json", false, 11.0f},
                                           LevelCase{4, "Level04", "level04.json", false, 12.0f},
                                           LevelCase{5, "Level05", "level05.json", true, 10.0f},
                                           LevelCase{6, "Level06", "level06.json", false, 11.0f},
                                           LevelCase{7, "Level07", "level07.json", false, 11.0f},
                                           LevelCase{8, "Level08", "level08.json", false, 12.0f}),
                         [](const auto& info) { return std::string(info.param.levelTemplate); });

}  // namespace
}  // namespace leveltest
