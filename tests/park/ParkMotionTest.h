#pragma once
// Shared fixture of the tests of the park's moving parts: the shipped assets, the types
// registered, a park put together from the shipped templates by a scene document, and the
// shared state of the game back at its start.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/LogCapture.h"
#include "platform/input/InputService.h"
#include "platform/math/Vector2.h"
#include "tests/support/EngineTest.h"

namespace parkmotiontest {

class ParkMotionTest : public enginetest::EngineTest {
  protected:
    ParkMotionTest();
    ~ParkMotionTest() override;

    static void ResetShared();

    // Opens a scene document as the active scene: every object is built before the first
    // Awake, as when the game loads a scene.
    void LoadScene(const std::string& json);
    // An active or inactive object by path from a root ("Canvas/JoyStickPanel").
    engine::GameObject* At(const std::string& path) const;

    // Screen pixels of a point given in canvas units from the screen centre (the test screen
    // is the reference 750 × 1334, so canvas units are pixels).
    static engine::Vector2 Screen(engine::Vector2 fromCenter) {
        return engine::Vector2{375, 667} + fromCenter;
    }

    engine::LogCapture log;
};

}  // namespace parkmotiontest
