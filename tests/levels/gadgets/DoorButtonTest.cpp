// Door buttons: the first ball sinks the button and opens both doors; later balls change
// nothing, and a touch by anything else does nothing.
#include "levels/gadgets/DoorButton.h"

#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// The fixture builds a button with two doors and markers for where each should end up: the button
// 0.2 lower, the doors 2 units to either side. Touch hands the button a contact directly, so no
// ball has to roll onto it and the physics decides nothing here. The test then lets time pass and
// reads the positions.
class DoorButtonTest : public LevelRoadTest {
  protected:
    void SetUp() override {
        GameObject* object = Make("Button");
        buttonCollider = object->AddComponent<engine::BoxCollider2D>();
        button = object->AddComponent<DoorButton>();
        button->buttonTargetPos = Mark({0.0f, -0.2f, 0.0f});
        left = Make("Left");
        right = Make("Right");
        button->leftDoor = left;
        button->rightDoor = right;
        button->leftDoorTargetPos = Mark({-2.0f, 0.0f, 0.0f});
        button->rightDoorTargetPos = Mark({2.0f, 0.0f, 0.0f});
    }

    GameObject* Mark(engine::Vector3 at) {
        GameObject* mark = Make("Mark");
        mark->transform().setPosition(at);
        return mark;
    }

    void Touch(GameObject* toucher) {
        // The contact names the button's own collider first and the toucher's second. The toucher
        // must carry a circle collider, since the pointer is dereferenced unchecked.
        const engine::Collision2D touch(*buttonCollider,
                                        *toucher->GetComponent<engine::CircleCollider2D>(), {}, {});
        button->OnCollisionEnter2D(touch);
    }

    DoorButton* button = nullptr;
    engine::BoxCollider2D* buttonCollider = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
};

TEST_F(DoorButtonTest, TheFirstBallSinksTheButtonAndOpensBothDoors) {
    GameObject* rock = Make("Rock");
    rock->AddComponent<engine::CircleCollider2D>();
    Touch(rock);
    EXPECT_TRUE(button->_isFirstBall) << "a rock is no ball";
    Touch(MakeBall({9.0f, 9.0f}, true));
    EXPECT_FALSE(button->_isFirstBall);
    // All three moves must be finished within 1.1 seconds of the touch.
    Seconds(1.1f);
    EXPECT_NEAR(button->transform().position().y, -0.2f, 1e-4f);
    EXPECT_NEAR(left->transform().position().x, -2.0f, 1e-4f);
    EXPECT_NEAR(right->transform().position().x, 2.0f, 1e-4f);

    // The door is shifted off its target on purpose: if a second ball started the opening again,
    // the door would travel back towards 2 and no longer read 5.
    right->transform().setPosition({5.0f, 0.0f, 0.0f});
    Touch(MakeBall({-9.0f, 9.0f}, true));
    Seconds(1.1f);
    EXPECT_NEAR(right->transform().position().x, 5.0f, 1e-6f) << "later balls do nothing";
}

}  // namespace
}  // namespace leveltest
