// Fans: balls in the wind are blown straight away from the fan, others are left alone; the
// blades turn by frames, not by time.
#include <gtest/gtest.h>

#include <memory>

#include "core/AudioManager.h"
#include "levels/gadgets/FanRotate.h"
#include "levels/gadgets/MyFan.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// The fixture places a fan at the origin with a circular wind trigger of radius 2 and lets balls
// without gravity float in or out of it, so a change in velocity shows the wind at work. The wind
// tests step the physics and compare velocities, by direction, over time and for a body that is no
// ball. The hum test checks the child's audio source against the global sound setting, and the
// blade test uses a bare object without any wind.
class FanTest : public LevelRoadTest {
  protected:
    // A fan at the origin whose wind reaches 2 units, with a humming child.
    GameObject* MakeFan(float strength) {
        GameObject* fan = Make("Fan");
        // Strength, trigger and sound are all set while the fan is inactive, so it starts up
        // complete.
        fan->SetActive(false);
        auto* wind = fan->AddComponent<engine::CircleCollider2D>();
        wind->setRadius(2.0f);
        wind->setIsTrigger(true);
        fan->AddComponent<MyFan>()->windStrength = strength;
        GameObject* hum = Make("Hum");
        hum->SetParent(fan, false);
        auto* source = hum->AddComponent<engine::AudioSource>();
        source->setClip(std::make_shared<engine::AudioClip>("Wind", 2.0f));
        source->setLoop(true);
        // The source must not start by itself; if it plays, the fan started it.
        source->setPlayOnAwake(false);
        fan->SetActive(true);
        return fan;
    }

    // An active ball that floats, so only the wind moves it.
    GameObject* MakeFloatingBall(engine::Vector2 position) {
        GameObject* ball = MakeBall(position, true);
        ball->GetComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
        return ball;
    }

    static engine::Vector2 Velocity(const GameObject* ball) {
        return ball->GetComponent<engine::Rigidbody2D>()->velocity();
    }
};

TEST_F(FanTest, ABallInTheWindIsBlownAwayFromTheFanAndABallOutsideIsNot) {
    MakeFan(10.0f);
    GameObject* right = MakeFloatingBall({1.0f, 0.0f});
    GameObject* below = MakeFloatingBall({0.0f, -1.0f});
    // At 6 units this ball is well outside the wind's radius of 2.
    GameObject* outside = MakeFloatingBall({-6.0f, 0.0f});
    Seconds(0.1f);

    EXPECT_GT(Velocity(right).x, 0.0f);
    EXPECT_NEAR(Velocity(right).y, 0.0f, 1e-4f);
    EXPECT_LT(Velocity(below).y, 0.0f);
    EXPECT_NEAR(Velocity(below).x, 0.0f, 1e-4f);
    EXPECT_NEAR(Velocity(outside).x, 0.0f, 1e-6f);
    EXPECT_NEAR(Velocity(outside).y, 0.0f, 1e-6f);
}

TEST_F(FanTest, TheWindPushesEveryStepTheBallStaysInside) {
    MakeFan(10.0f);
    GameObject* ball = MakeFloatingBall({0.5f, 0.0f});
    // The first interval contains the entry into the wind, so it serves only as a baseline; the
    // comparison uses the gains of the two later intervals.
    Seconds(0.1f);
    const float first = Velocity(ball).x;
    Seconds(0.1f);
    const float second = Velocity(ball).x;
    Seconds(0.1f);
    const float third = Velocity(ball).x;
    ASSERT_GT(second - first, 0.0f);
    // A single kick on entry would leave both gains at zero, which the assertion above rules out.
    // Equal gains within 5% mean the same push in every step.
    EXPECT_NEAR(third - second, second - first, 0.05f * (second - first)) << "a steady force";
}

TEST_F(FanTest, ABodyThatIsNotABallIsNotBlown) {
    MakeFan(10.0f);
    GameObject* crate = Make("Crate");
    crate->transform().setPosition({1.0f, 0.0f, 0.0f});
    auto* body = crate->AddComponent<engine::Rigidbody2D>();
    body->setGravityScale(0.0f);
    // The crate has a body and a circle collider inside the wind, just as a ball would, so only
    // its not being a ball can spare it.
    crate->AddComponent<engine::CircleCollider2D>()->setRadius(0.2f);
    Seconds(0.2f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-6f);
}

TEST_F(FanTest, TheFanHumsOnlyWithTheSoundOn) {
    for (const bool soundOn : {false, true}) {
        // The setting is in place before the fan is made, because the fan may read it when it
        // starts.
        AudioManager::_soundOn = soundOn;
        GameObject* fan = MakeFan(10.0f);
        Frames(1);
        EXPECT_EQ(fan->GetComponentInChildren<engine::AudioSource>()->isPlaying(), soundOn);
        // Each fan is removed before the next is made, so only one hums at a time.
        engine::DestroyImmediate(*fan);
    }
}

TEST_F(FanTest, TheBladesTurnTheSameAngleEachFrameWhateverTheFrameTime) {
    for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 120.0f}) {
        GameObject* blades = Make("Blades");
        blades->AddComponent<FanRotate>()->speed = 0.5f;
        Frames(10, dt);
        // Ten frames at 0.5 degrees give 5 degrees for each frame time. If the turn were scaled by
        // time, the 1/30 s run would turn four times as far as the 1/120 s run.
        EXPECT_NEAR(blades->transform().localEulerAngles().z, 5.0f, 1e-3f) << "dt " << dt;
        engine::DestroyImmediate(*blades);
    }
}

}  // namespace
}  // namespace leveltest
