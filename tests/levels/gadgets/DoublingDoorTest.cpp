// Multiplying gates: the factor's clones, their pacing with and without a cool-down, where the
// clones go, and that a gate multiplies each ball once and never its own clones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/gadgets/DoorCollider.h"
#include "levels/gadgets/DoublingDoorController.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TextMesh.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// Each test builds one gate and either drops a ball through it or calls the door's trigger handler
// by hand. A passing ball puts orders for clones in the door collider's queue, and these are
// spawned over the following frames. For each spawn the collider calls its callback, which the
// fixture wraps to note the frame number before the controller's punch runs. MakeGate must come
// first, and time must pass through StepFrames, or the recorded frame numbers mean nothing.
class DoublingDoorTest : public LevelRoadTest {
  protected:
    // A gate at the origin (a 2 × 0.4 trigger) with its label, copying a parked standard ball.
    void MakeGate(int multiple, float cooldown) {
        standard = MakeBall({50.0f, 50.0f}, true);  // falls far away; its copies fall here
        GameObject* gate = Make("Gate");
        // The gate stays inactive until the standard ball, label, factor and cool-down are set, so
        // its components come to life with all of them in place.
        gate->SetActive(false);
        GameObject* door = Make("Door");
        door->SetParent(gate, false);
        auto* box = door->AddComponent<engine::BoxCollider2D>();
        box->setSize({2.0f, 0.4f});
        box->setIsTrigger(true);
        collider = door->AddComponent<DoorCollider>();
        collider->standardBall = standard;
        GameObject* labelObject = Make("Label");
        labelObject->SetParent(gate, false);
        label = labelObject->AddComponent<engine::TextMesh>();
        controller = gate->AddComponent<DoublingDoorController>();
        controller->label = label;
        controller->doorCollider = collider;
        controller->multiple = multiple;
        controller->newBallcd = cooldown;
        controller->animationScaleEnd = 1.5f;
        controller->animationTime = 0.1f;
        // The activation has to come before the callback is wrapped below, because the wrapper
        // keeps whatever handler is installed at that moment.
        gate->SetActive(true);
        // Count the spawns, frame by frame, around the controller's own reaction.
        collider->triggrtDoor = [this, punch = collider->triggrtDoor] {
            // The earlier handler was copied into punch when the lambda was made. Calling the
            // collider's callback by name here would call this wrapper again without end.
            spawnFrames.push_back(frame);
            punch();
        };
    }

    // Frames one at a time, so spawns can be told apart by frame.
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // The counter goes up before the frame runs, so a spawn during the first step is
            // recorded as frame 1, not 0.
            ++frame;
            Frames(1);
        }
    }

    GameObject* standard = nullptr;
    DoorCollider* collider = nullptr;
    DoublingDoorController* controller = nullptr;
    engine::TextMesh* label = nullptr;
    std::vector<int> spawnFrames;
    int frame = 0;
};

TEST_F(DoublingDoorTest, AGateOfThreeWithACooldownGivesTwoClonesApartThatAreNotMultipliedAgain) {
    MakeGate(3, 0.2f);
    EXPECT_EQ(label->text(), "X3");
    GameObject* ball = MakeBall({0.0f, 0.8f}, true);  // falls through the gate
    StepFrames(90);
    // A factor of 3 counts the ball itself, so two clones are due. The 90 frames leave time for
    // the clones to fall through the gate as well, which must add nothing.
    ASSERT_EQ(spawnFrames.size(), 2u) << "clones falling through the gate are not multiplied";
    const int apart = spawnFrames[1] - spawnFrames[0];
    // 0.2 s at 60 frames a second is 12 frames; the upper bound allows two more for rounding to
    // whole frames.
    EXPECT_GE(apart, 12);
    EXPECT_LE(apart, 14) << "about 0.2 s at 60 frames a second";
    // The set holds the ball and its two clones, 3 ids in all; being listed is what keeps a clone
    // from being multiplied.
    EXPECT_EQ(collider->ballsHashSet.size(), 3u);
    EXPECT_TRUE(collider->ballsHashSet.contains(ball->GetInstanceID()));
}

TEST_F(DoublingDoorTest, WithoutACooldownWaitingOrdersSpawnByHalvesEachFrame) {
    MakeGate(5, 0.0f);
    // The ball is far from the gate, so the call below is the only entry the collider sees.
    GameObject* ball = MakeBall({30.0f, 30.0f}, true);
    collider->OnTriggerEnter2D(*ball->GetComponent<engine::CircleCollider2D>());
    ASSERT_EQ(collider->cloneBallsQueue.size(), 4u);
    StepFrames(4);
    // Half the waiting orders go each frame, and at least one: 4 waiting gives 2 in frame 1, 2
    // left gives 1 in frame 2, and the last goes in frame 3. Frame 4 spawns nothing.
    EXPECT_EQ(spawnFrames, (std::vector<int>{1, 1, 2, 3}));
}

TEST_F(DoublingDoorTest, ABallIsMultipliedOncePerGateAndItsClonesGoUnderItsParent) {
    MakeGate(2, 0.0f);
    GameObject* level = Make("Level");
    GameObject* ball = MakeBall({30.0f, 30.0f}, true, level);
    auto* body = ball->GetComponent<engine::CircleCollider2D>();
    collider->OnTriggerEnter2D(*body);
    collider->OnTriggerEnter2D(*body);  // back through the same gate
    StepFrames(2);
    ASSERT_EQ(spawnFrames.size(), 1u);
    // The level holds the original as child 0 and the clone as child 1, which is why the position
    // is read from index 1.
    EXPECT_EQ(level->transform().childCount(), 2);
    const engine::Vector3 at = level->transform().GetChild(1)->position();
    EXPECT_NEAR(at.x, 30.0f, 0.5f) << "where the ball passed";
}

TEST_F(DoublingDoorTest, OrdersWhoseLevelIsGoneSpawnNothing) {
    MakeGate(3, 0.0f);
    GameObject* level = Make("Level");
    GameObject* ball = MakeBall({30.0f, 30.0f}, true, level);
    collider->OnTriggerEnter2D(*ball->GetComponent<engine::CircleCollider2D>());
    // The ball is a child of the level and goes with it, while its two orders are still queued.
    // They must be dropped from the queue, not left waiting or spawned without a parent.
    engine::DestroyImmediate(*level);
    StepFrames(3);
    EXPECT_TRUE(spawnFrames.empty());
    EXPECT_TRUE(collider->cloneBallsQueue.empty());
}

TEST_F(DoublingDoorTest, EachCloneSpawnedPunchesTheLabel) {
    MakeGate(2, 0.0f);
    GameObject* ball = MakeBall({30.0f, 30.0f}, true);
    collider->OnTriggerEnter2D(*ball->GetComponent<engine::CircleCollider2D>());
    // The clone appears in the first frame, so after four the label is still inside its 0.1 s
    // animation towards 1.5. Half a second more is ample for the way back.
    StepFrames(4);
    EXPECT_GT(label->transform().localScale().x, 1.05f) << "on the way out";
    StepFrames(30);
    EXPECT_NEAR(label->transform().localScale().x, 1.0f, 1e-4f) << "and back";
}

}  // namespace
}  // namespace leveltest
