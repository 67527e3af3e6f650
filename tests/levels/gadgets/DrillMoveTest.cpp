// Looping drills: steady descent without overshooting the end, then back to the start height.
#include "levels/gadgets/DrillMove.h"

#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

class DrillMoveTest : public LevelRoadTest {
  protected:
    GameObject* Mark(engine::Vector3 at) {
        GameObject* mark = Make("Mark");
        mark->transform().setPosition(at);
        return mark;
    }
};

TEST_F(DrillMoveTest, ItBoresDownToTheEndThenStartsOverFromTheStartHeightKeepingItsXAndZ) {
    GameObject* object = Make("Drill");
    object->transform().setPosition({1.0f, 5.0f, 2.0f});
    auto* drill = object->AddComponent<DrillMove>();
    drill->startPos = Mark({0.0f, 5.0f, 0.0f});
    drill->endPos = Mark({1.0f, 4.0f, 2.0f});
    drill->speed = 1.5f;
    Frames(20, 0.025f);  // half a second: 0.75 down
    EXPECT_NEAR(object->transform().position().y, 4.25f, 1e-4f);
    Frames(10, 0.025f);  // would pass the end: stops at it, then starts over
    const engine::Vector3 at = object->transform().position();
    EXPECT_GT(at.y, 4.5f) << "back up";
    EXPECT_NEAR(at.x, 1.0f, 1e-5f);
    EXPECT_NEAR(at.z, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace leveltest
