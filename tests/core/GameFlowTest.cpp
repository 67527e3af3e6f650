// The shipped scenes: start-up, level scene, and a round trip to the park through the
// transition scene, driven by a touch script as a player would.
#include <gtest/gtest.h>

#include "core/CoreTypes.h"
#include "levels/LevelTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneSystem.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"

namespace {

TEST(GameFlowTest, StartUpThenARoundTripToTheParkThroughTheTransitionScene) {
    RegisterPlatformTypes();
    RegisterCoreTypes();
    RegisterLevelTypes();
    engine::RuntimeOptions options;
    options.assetsDir = GAME_ASSETS_DIR;
    engine::Runtime runtime(options);
    runtime.scenes().LoadBuildSettings();
    std::vector<std::pair<std::string, double>> opened;
    runtime.scenes().sceneLoaded += [&](engine::Scene& s, engine::LoadSceneMode) {
        opened.emplace_back(s.name(), runtime.time().realTime);
    };
    engine::TouchScriptPlayer finger(
        engine::TouchScript::Load(std::string(GAME_ASSETS_DIR) + "/touch/park_round_trip.json"));
    finger.Play();
    runtime.scenes().OpenNow("GameStart");
    runtime.RunFor(12.0f);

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
}

}  // namespace
