#pragma once
// Shared fixture of the level-road tests: a fresh engine with every type of the level scene
// registered, fresh shared state (ball counts, event centre, SDK stand-ins, partner stand-ins),
// and builders for the few objects the tests put together by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/Ball.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogCapture.h"
#include "platform/math/Vector2.h"
#include "tests/support/AnalyticsStandIns.h"
#include "tests/support/EngineTest.h"

namespace leveltest {

class LevelRoadTest : public enginetest::EngineTest {
  protected:
    LevelRoadTest();
    ~LevelRoadTest() override;

    // Every shared value the level road keeps between engines, back to its start.
    static void ResetShared();

    // A ball as the templates have it (body, disc, renderer), awake at `position`.
    engine::GameObject* MakeBall(engine::Vector2 position, bool active,
                                 engine::GameObject* parent = nullptr, bool hangInTheAir = false);
    // A static box (a floor or a wall).
    engine::GameObject* MakeBox(engine::Vector2 position, engine::Vector2 size);
    // An object with a LevelBehaviour, awake (the level root).
    engine::GameObject* MakeLevelRoot(bool isGemLevel);
    // The level's effect player with `clips` numbered clips of 0.5 s ("c0", "c1", ...).
    engine::GameObject* MakeSoundPlayer(int clips);
    // The level camera at `position` with its controller.
    engine::GameObject* MakeCamera(engine::Vector3 position, float offset = 0.0f);

    engine::LogCapture log;
    enginetest::AnalyticsStandIns java;
};

}  // namespace leveltest
