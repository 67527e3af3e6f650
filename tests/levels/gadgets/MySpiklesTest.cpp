// Spikes: balls and the big ball burst with one puff each; other things pass.
#include "levels/gadgets/MySpikles.h"

#include <gtest/gtest.h>

#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// SetUp puts a spike trigger of radius 0.5 at the origin and gives it a puff template through fx.
// Bursts are judged in two ways: the handle of a burst object turns false, and each burst adds one
// more object tagged Puff. One test lets objects fall through the physics, the other calls
// OnTriggerEnter2D itself.
class MySpiklesTest : public LevelRoadTest {
  protected:
    void SetUp() override {
        puff = Make("Puff");
        // Copies are counted by this tag, so the template has to carry it before anything bursts.
        puff->setTag("Puff");
        puff->transform().setPosition({100.0f, 100.0f, 0.0f});
        GameObject* object = Make("Spikes");
        object->SetActive(false);
        auto* area = object->AddComponent<engine::CircleCollider2D>();
        area->setRadius(0.5f);
        area->setIsTrigger(true);
        spikes = object->AddComponent<MySpikles>();
        spikes->fx = puff;
        object->SetActive(true);
    }

    // The big ball and the rock are built alike here, so apart from where they start only the name
    // tells them apart.
    GameObject* MakeFaller(const char* name) {
        GameObject* thing = Make(name);
        thing->transform().setPosition({0.0f, 1.0f, 0.0f});
        thing->AddComponent<engine::Rigidbody2D>();
        thing->AddComponent<engine::CircleCollider2D>()->setRadius(0.3f);
        return thing;
    }

    static int PuffCopies() {
        // The template carries the tag too and is taken off: two bursts give three tagged objects
        // and a result of 2.
        return static_cast<int>(engine::FindGameObjectsWithTag("Puff").size()) - 1;
    }

    GameObject* puff = nullptr;
    MySpikles* spikes = nullptr;
};

TEST_F(MySpiklesTest, BallsAndTheBigBallBurstAndOtherThingsPass) {
    const engine::Handle<GameObject> ball = MakeBall({0.0f, 1.0f}, true);
    const engine::Handle<GameObject> big = MakeFaller("BigBall");
    big->transform().setPosition({0.3f, 1.5f, 0.0f});
    const engine::Handle<GameObject> rock = MakeFaller("Rock");
    // Start heights of 1, 1.5 and 2 make the three arrive one after another.
    rock->transform().setPosition({-0.3f, 2.0f, 0.0f});
    Seconds(1.0f);
    EXPECT_FALSE(ball);
    EXPECT_FALSE(big);
    EXPECT_TRUE(rock);
    EXPECT_EQ(PuffCopies(), 2);
}

TEST_F(MySpiklesTest, ABallTouchingTwiceBurstsOnce) {
    // Far outside the spikes' reach, so the two calls below are the only touches. No frame runs
    // between them, and the second still uses the collider, so a burst must not free the ball on
    // the spot.
    GameObject* ball = MakeBall({5.0f, 5.0f}, true);
    auto* collider = ball->GetComponent<engine::CircleCollider2D>();
    spikes->OnTriggerEnter2D(*collider);
    spikes->OnTriggerEnter2D(*collider);
    EXPECT_EQ(PuffCopies(), 1);
}

}  // namespace
}  // namespace leveltest
