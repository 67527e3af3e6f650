// Small drills: set off once by the first ball, the eased trip down with the bit spinning, the
// breakable scenery broken on the way (the unbreakable cylinder only switched off), and the
// blast at the bottom that throws the awake balls and takes the drill and its debris away.
#include "levels/gadgets/SmallDrillCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "levels/Ball.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

class SmallDrillCtrlTest : public LevelRoadTest {
  protected:
    // A kinematic drill at the origin (a solid shaft inside a wider trigger) that bores down to
    // y = −3 at 2 units a second, with its bit, its hum and its blast.
    void MakeDrill(float speed = 2.0f) {
        level = Make("Level");
        GameObject* object = Make("SmallDrill");
        object->SetActive(false);
        object->SetParent(level, false);
        object->AddComponent<engine::Rigidbody2D>()->setBodyType(
            engine::RigidbodyType2D::Kinematic);
        object->AddComponent<engine::BoxCollider2D>()->setSize({0.6f, 1.0f});
        auto* reach = object->AddComponent<engine::BoxCollider2D>();
        reach->setSize({0.8f, 1.2f});
        reach->setIsTrigger(true);
        bit = Make("Bit");
        bit->SetParent(object, false);
        auto* hum = bit->AddComponent<engine::AudioSource>();
        hum->setClip(std::make_shared<engine::AudioClip>("Drill", 3.0f));
        hum->setPlayOnAwake(false);
        blast = Make("Blast");
        blast->SetParent(object, false);
        blast->SetActive(false);
        GameObject* target = Make("Target");
        target->transform().setPosition({5.0f, -3.0f, 0.0f});  // only its height counts
        drill = object->AddComponent<SmallDrillCtrl>();
        drill->moveSpeed = speed;
        drill->rotationSpeed = 360.0f;
        drill->targetPos = target;
        drill->mesh = bit;
        drill->audioSource = hum;
        drill->bomb = blast;
        object->SetActive(true);
        self = object;
        Frames(1);  // started
    }

    // Drops a ball on the drill and runs until it sets off (false if it never does).
    bool SetOff() {
        MakeBall({0.0f, 1.2f}, true);
        for (int i = 0; i < 60 && !drill->isMoving; ++i) {
            Frames(1);
        }
        return drill->isMoving;
    }

    GameObject* MakeFloatingBall(engine::Vector2 at, bool active) {
        GameObject* ball = MakeBall(at, active);
        ball->GetComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
        return ball;
    }

    GameObject* MakeObstacle(const char* name, engine::Vector2 at) {
        GameObject* obstacle = MakeBox(at, {0.4f, 0.4f});
        obstacle->setName(name);
        obstacle->setTag("ActiveObstacle");
        return obstacle;
    }

    static engine::Vector2 Velocity(const GameObject* ball) {
        return ball->GetComponent<engine::Rigidbody2D>()->velocity();
    }

    GameObject* level = nullptr;
    SmallDrillCtrl* drill = nullptr;
    engine::Handle<GameObject> self;
    GameObject* bit = nullptr;
    GameObject* blast = nullptr;
};

TEST_F(SmallDrillCtrlTest, TheFirstBallSetsItBoringDownEasedWithItsBitSpinningAndHumming) {
    MakeDrill();
    EXPECT_NEAR(drill->_moveTime, 1.5f, 1e-5f) << "3 units at 2 a second";
    EXPECT_FALSE(drill->isMoving);
    ASSERT_TRUE(SetOff());
    EXPECT_TRUE(log.contains("开始协程"));
    EXPECT_TRUE(drill->audioSource->isPlaying());
    Seconds(0.375f);  // a quarter of the trip: the ease has covered less than a quarter
    const float y = self->transform().position().y;
    EXPECT_LT(y, -0.2f);
    EXPECT_GT(y, -0.7f);
    EXPECT_NEAR(self->transform().position().x, 0.0f, 1e-5f) << "straight down";
    EXPECT_GT(bit->transform().localEulerAngles().z, 90.0f) << "spun about a third of a turn";
    Seconds(0.375f);
    EXPECT_NEAR(self->transform().position().y, -1.5f, 0.2f) << "half way at half time";
    EXPECT_FALSE(log.contains("停止移动"));
}

TEST_F(SmallDrillCtrlTest, AtTheBottomItBlowsUpThrowingAwakeBallsNearestFastestAndIsGone) {
    MakeDrill();
    struct Case {
        engine::Vector2 at;
        bool active;
        engine::Vector2 thrown;
    };
    const Case cases[] = {
        {{1.0f, -3.0f}, true, {14.0f, 0.0f}},   // a unit from where it stops: 15 − 1
        {{0.0f, -5.0f}, true, {0.0f, -13.0f}},  // farther, slower
        {{-1.0f, -3.0f}, false, {0.0f, 0.0f}},  // started asleep: not thrown
        {{-3.5f, -3.0f}, true, {0.0f, 0.0f}},   // out of reach
    };
    std::vector<GameObject*> balls;
    for (const Case& c : cases) {
        balls.push_back(MakeFloatingBall(c.at, c.active));
    }
    ASSERT_TRUE(SetOff());
    Seconds(1.4f);
    ASSERT_TRUE(self) << "still on its way";
    EXPECT_FALSE(blast->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(self) << "blown up at the bottom";
    EXPECT_TRUE(log.contains("停止移动"));
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_EQ(blast->transform().parent(), nullptr) << "left in the scene";
    EXPECT_NEAR(blast->transform().position().y, -3.0f, 1e-3f);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        // Thrown balls fall from then on; the speed along the push is what the blast gave.
        const engine::Vector2 v = Velocity(balls[i]);
        const engine::Vector2 want = cases[i].thrown;
        if (want.x != 0.0f) {
            EXPECT_NEAR(v.x, want.x, 0.3f) << "ball " << i;
        } else if (want.y != 0.0f) {
            EXPECT_LT(v.y, want.y + 0.5f) << "ball " << i;
            EXPECT_GT(v.y, want.y - 1.5f) << "ball " << i;
        } else {
            EXPECT_NEAR(v.magnitude(), 0.0f, 1e-3f) << "ball " << i;
        }
    }
    EXPECT_EQ(balls[0]->GetComponent<engine::Rigidbody2D>()->gravityScale(), 1.0f);
    EXPECT_EQ(balls[2]->GetComponent<engine::Rigidbody2D>()->gravityScale(), 0.0f);
}

TEST_F(SmallDrillCtrlTest,
       OnTheWayItBreaksSceneryIntoDebrisOnceSwitchesTheCylinderOffAndSparesTheRest) {
    MakeDrill();
    GameObject* crate = MakeObstacle("Crate", {0.0f, -1.5f});
    GameObject* cylinder = MakeObstacle("StaticCylinder", {0.0f, -2.5f});
    GameObject* wall = MakeBox({0.0f, -2.0f}, {0.1f, 0.1f});  // not breakable
    const engine::Handle<GameObject> debris = crate;
    ASSERT_TRUE(SetOff());
    Seconds(1.0f);
    ASSERT_TRUE(self);
    EXPECT_TRUE(log.contains("碰撞：Crate"));
    EXPECT_TRUE(log.contains("碰撞：StaticCylinder"));
    ASSERT_TRUE(debris);
    EXPECT_EQ(crate->GetComponent<engine::BoxCollider2D>(), nullptr);
    ASSERT_NE(crate->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NE(crate->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_FALSE(crate->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(drill->activeObstacle.size(), 1u) << "broken once";
    EXPECT_FALSE(cylinder->activeSelf());
    EXPECT_NE(cylinder->GetComponent<engine::BoxCollider2D>(), nullptr) << "off, not broken";
    EXPECT_EQ(cylinder->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NE(wall->GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_EQ(wall->GetComponent<engine::Rigidbody>(), nullptr);
    Seconds(0.6f);
    EXPECT_FALSE(self);
    EXPECT_FALSE(debris) << "the debris goes with the drill";
}

TEST_F(SmallDrillCtrlTest, WithoutAMoveSpeedItSaysSoAndStaysPut) {
    MakeDrill(0.0f);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "needs a move speed above 0"));
    EXPECT_FALSE(SetOff());
    Seconds(1.0f);
    ASSERT_TRUE(self);
    EXPECT_NEAR(self->transform().position().y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace leveltest
