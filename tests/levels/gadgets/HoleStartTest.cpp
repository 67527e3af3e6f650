// Chasing holes: still until the camera has come down more than half a unit, then sinking
// ever faster.
#include "levels/gadgets/HoleStart.h"

#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;
using HoleStartTest = LevelRoadTest;

TEST_F(HoleStartTest, ItWaitsForTheCameraToComeDownThenSinksEverFaster) {
    GameObject* camera = MakeCamera({0.0f, 10.0f, -15.0f});
    GameObject* object = Make("Hole");
    object->transform().setPosition({0.0f, 5.0f, 0.0f});
    HoleStart* hole = object->AddComponent<HoleStart>();
    hole->moveSpeed = 1.0f;
    hole->moveSpeedAddNum = 2.0f;
    Frames(10, 0.1f);
    camera->transform().setPosition({0.0f, 9.6f, -15.0f});
    Frames(10, 0.1f);
    EXPECT_FALSE(hole->isLevelStart) << "0.4 down is not enough";
    EXPECT_NEAR(object->transform().position().y, 5.0f, 1e-6f);
    camera->transform().setPosition({0.0f, 9.4f, -15.0f});
    Frames(1, 0.1f);
    ASSERT_TRUE(hole->isLevelStart);
    Frames(10, 0.1f);  // 1 s at a speed growing from 1 by 2 per second
    EXPECT_NEAR(object->transform().position().y, 5.0f - 1.9f, 1e-3f);
    EXPECT_NEAR(hole->moveSpeed, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace leveltest
