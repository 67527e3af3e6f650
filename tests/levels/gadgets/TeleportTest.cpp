// Teleports: a ball is drawn in, comes out at the exit resized, and a pair of teleports does
// not bounce a ball back and forth.
#include "levels/gadgets/Teleport.h"

#include <gtest/gtest.h>

#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// Sets weightless balls inside a teleport's mouth and checks where they are after the trip.
// MakeTeleport leaves the exit empty, because two teleports that lead to each other must both
// exist before either can be linked; the tests set exitPos before they let time run. HasTaken,
// asked with a ball's instance ID, shows whether a teleport already counts that ball.
class TeleportTest : public LevelRoadTest {
  protected:
    // A teleport whose mouth (radius 0.5) and entry mark sit at `at`; `exit` is set later.
    Teleport* MakeTeleport(engine::Vector2 at) {
        GameObject* teleport = Make("Teleport");
        teleport->SetActive(false);
        teleport->transform().setPosition({at.x, at.y, 0.0f});
        auto* mouth = teleport->AddComponent<engine::CircleCollider2D>();
        mouth->setRadius(0.5f);
        mouth->setIsTrigger(true);
        // The entry mark is added before the Teleport component and before the object is switched
        // on, so it is there when the teleport goes live.
        Make("Entry")->SetParent(teleport, false);
        Teleport* t = teleport->AddComponent<Teleport>();
        teleport->SetActive(true);
        return t;
    }

    GameObject* MakeMark(engine::Vector2 at) {
        GameObject* mark = Make("Exit");
        mark->transform().setPosition({at.x, at.y, 0.0f});
        return mark;
    }

    GameObject* MakeFloatingBall(engine::Vector2 at) {
        GameObject* ball = MakeBall(at, true);
        // Without gravity a ball moves only by its own velocity or by the teleport, and does not
        // drop out of the mouth.
        ball->GetComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
        return ball;
    }
};

TEST_F(TeleportTest, ABallIsDrawnInThenComesOutAtTheExitAtABallsSize) {
    Teleport* teleport = MakeTeleport({0.0f, 0.0f});
    teleport->exitPos = MakeMark({6.0f, 3.0f});
    // 0.2 from the centre lies inside the mouth's radius of 0.5, so the ball touches it from the
    // start.
    GameObject* ball = MakeFloatingBall({0.2f, 0.0f});
    ball->GetComponent<engine::Rigidbody2D>()->setVelocity({1.0f, 0.0f});
    Seconds(0.3f);
    EXPECT_LT(ball->transform().localScale().x, 0.3f * 1.0f) << "shrinking";
    EXPECT_LT(ball->transform().position().x, 0.6f) << "drawn in, not rolling on";
    Seconds(0.4f);
    const engine::Vector3 at = ball->transform().position();
    EXPECT_NEAR(at.x, 6.0f, 0.1f);
    EXPECT_NEAR(at.y, 3.0f, 0.1f);
    // A lower limit only: it shows that the ball grew back after shrinking on the way in.
    EXPECT_GE(ball->transform().localScale().x, 0.25f) << "a ball's size again";
}

TEST_F(TeleportTest, APairOfTeleportsDoesNotSendABallBack) {
    Teleport* there = MakeTeleport({0.0f, 0.0f});
    Teleport* back = MakeTeleport({6.0f, 0.0f});
    // Each exit is the other teleport itself, so the ball comes out in the middle of the second
    // mouth, where it would be sent back at once if nothing held it.
    there->exitPos = &back->gameObject();
    back->exitPos = &there->gameObject();
    GameObject* ball = MakeFloatingBall({0.1f, 0.0f});
    // One trip is over within 0.7 s in the test above, so this leaves time for a return trip to
    // show.
    Seconds(2.0f);
    EXPECT_NEAR(ball->transform().position().x, 6.0f, 0.6f);
    // The receiving teleport counts the ball as taken although it never sent it on, which keeps it
    // from going back.
    EXPECT_TRUE(back->HasTaken(ball->GetInstanceID()));
}

TEST_F(TeleportTest, ATeleportWithoutAnExitLeavesTheBallAtItsEntry) {
    // The exitPos is left unset on purpose here.
    MakeTeleport({0.0f, 0.0f});
    GameObject* ball = MakeFloatingBall({0.1f, 0.0f});
    Seconds(1.0f);
    // The ball must stay near the entry at the origin and not be sent anywhere else.
    EXPECT_LT(ball->transform().position().magnitude(), 1.0f);
}

}  // namespace
}  // namespace leveltest
