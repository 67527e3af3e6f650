#pragma once
// Fixtures of the older ball-game core: a fresh engine with every type registered and the
// core's static events emptied, and its scenes opened from the shipped assets with a finger
// that taps and carves as a player would.
#include <memory>
#include <string>
#include <vector>

#include "levels/classic/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"
#include "platform/math/Vector2.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace classictest {

class ClassicTest : public leveltest::LevelRoadTest {
  protected:
    ClassicTest();
    ~ClassicTest() override;

    // A game manager of level `level`, awake; with a goal set by hand unless `autoBalls`.
    GameManager* MakeGame(int level, int money = 0, bool autoBalls = true, int goal = 20);
    // `count` plain balls tagged "Ball", awake, each with a mesh holder.
    std::vector<engine::GameObject*> MakeBalls(int count);
    // Scenes "S0", "S1", ... made by code, in build order.
    void MakeBuildList(int count);
    std::string ActiveScene() const;
};

class ClassicSceneTest : public ClassicTest {
  protected:
    void SetUp() override;

    // A fresh engine on the shipped assets and the core's build list, keeping `store` (a
    // restart of the game) or, without one, from an empty store.
    void Boot(std::shared_ptr<engine::PreferenceStore> store = nullptr);
    // Opens the start scene, which goes on to the saved level.
    void Launch();

    // How many scenes were opened since the engine started.
    int scenesOpened() const { return *scenesOpened_; }

    // The finger: taps an object by path, taps an object where it is on the screen, or drags
    // between two points of the level; each lets `frames` frames run afterwards.
    void Tap(const std::string& path, int frames = 3);
    void Tap(const engine::GameObject& object, int frames = 3);
    void Drag(engine::Vector2 from, engine::Vector2 to, float seconds);
    void Play(const nlohmann::json& events, const std::string& what, int frames);

    // The level scene's active interface object at `path` below its canvas, or none.
    static engine::GameObject* Ui(const std::string& path);
    static std::vector<engine::GameObject*> Holders();

    std::shared_ptr<engine::PreferenceStore> store_;
    std::shared_ptr<int> scenesOpened_ = std::make_shared<int>(0);
    std::unique_ptr<engine::TouchScriptPlayer> finger_;
};

}  // namespace classictest
