#pragma once
// Shared fixture of the park tests: a fresh engine with the park's types registered, the shared
// state of the park and of the SDK stand-ins back at its start, and builders for the few objects
// the tests put together by hand.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/LogCapture.h"
#include "platform/math/Vector3.h"
#include "tests/support/EngineTest.h"

namespace parktest {

class ParkTest : public enginetest::EngineTest {
  protected:
    ParkTest();
    ~ParkTest() override;

    // Every shared value the park keeps between engines, back to its start.
    static void ResetShared();

    // A stand-in for the avatar: a kinematic body with a small box, tagged "Player".
    engine::GameObject* MakePlayer(engine::Vector3 at);
    // Moves the avatar and lets the physics see it (two fixed steps).
    void Walk(engine::GameObject* player, engine::Vector3 to);

    engine::LogCapture log;
};

}  // namespace parktest
