// The shipped scenes: start-up, level scene, and a round trip to the park through the
// transition scene, driven by a touch script as a player would: level 8 is won and its result
// panel's park button leads to the park, whose back button returns to the next level.
#include <gtest/gtest.h>

#include "core/TagIDs.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneSystem.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"
#include "tests/support/AnalyticsStandIns.h"
#include "tests/support/GameTypes.h"

namespace {

TEST(GameFlowTest, StartUpThenARoundTripToTheParkFromTheResultPanelOfLevelEight) {
    enginetest::RegisterGameTypes();
    enginetest::AnalyticsStandIns java;  // the start-up scene's analytics bridges call Java
    engine::RuntimeOptions options;
    options.assetsDir = GAME_ASSETS_DIR;
    engine::Runtime runtime(options);
    runtime.scenes().LoadBuildSettings();
    engine::PlayerPrefs::SetInt(TagIDs::SavedLevelNum, 8);
    engine::PlayerPrefs::SetInt(TagIDs::NormalLevelNum, 8);
    std::vector<std::pair<std::string, double>> opened;
    engine::TouchScriptPlayer finger(
        engine::TouchScript::Load(std::string(GAME_ASSETS_DIR) + "/touch/park_round_trip.json"));
    runtime.scenes().sceneLoaded += [&](engine::Scene& s, engine::LoadSceneMode) {
        opened.emplace_back(s.name(), runtime.time().realTime);
        if (opened.size() == 2) {
            finger.Play();  // the script is timed from the level scene's opening
        }
    };
    runtime.scenes().OpenNow("GameStart");
    runtime.RunFor(27.0f);

    std::vector<std::string> names;
    for (const auto& [name, at] : opened) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"GameStart", "MyMainScene", "SceneSwitcher",
                                               "AmusementPark", "SceneSwitcher", "MyMainScene"}));
    ASSERT_GE(opened.size(), 4u);
    EXPECT_NEAR(opened[1].second, 4.5, 0.05) << "the bar's 4.5 s";
    EXPECT_NEAR(opened[3].second - opened[2].second, 100.0 / 60.0, 0.05) << "100 frames";
    EXPECT_TRUE(finger.errors().empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TagIDs::SavedLevelNum), 9) << "level 8 was collected";
    EXPECT_GT(engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0), 0);
}

}  // namespace
