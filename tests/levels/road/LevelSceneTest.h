#pragma once
// The level scene opened from the shipped assets, with a finger that plays touch scripts, as a
// player would see it.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/TagIDs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {

class LevelSceneTest : public LevelRoadTest {
  protected:
    void SetUp() override {
        UseShippedAssets();
        engine::Screen::SetSize(750, 1334);
        runtime->scenes().LoadBuildSettings();
        enginetest::AnalyticsStandIns::StartRavo(*runtime);
    }
    // Opens the level scene at `level` with the finger playing `script` from now on.
    void Play(int level, const std::string& script) {
        engine::PlayerPrefs::SetInt(TagIDs::SavedLevelNum, level);
        PlayScript(engine::TouchScript::Load(script));
        runtime->scenes().OpenNow("MyMainScene");
        Frames(2);
    }
    // Opens the level scene at `level` without a finger.
    void Open(int level) {
        engine::PlayerPrefs::SetInt(TagIDs::SavedLevelNum, level);
        runtime->scenes().OpenNow("MyMainScene");
        Frames(2);
    }
    // Taps the active object at `path` (by name or path) and lets a few frames run.
    void Tap(const std::string& path) {
        PlayScript(engine::TouchScript::Parse(
            {{"events", {{{"frame", 0}, {"kind", "tap"}, {"target", path}}}}}, "tap " + path));
        Frames(3);
        EXPECT_TRUE(finger->errors().empty()) << "tap " << path;
    }
    void PlayScript(engine::TouchScript script) {
        finger = std::make_unique<engine::TouchScriptPlayer>(std::move(script));
        finger->Play();
    }
    static bool PanelShown(const char* path) {
        const engine::GameObject* panel = engine::Find(path);
        return panel && panel->activeInHierarchy();
    }

    std::unique_ptr<engine::TouchScriptPlayer> finger;
};

}  // namespace leveltest
