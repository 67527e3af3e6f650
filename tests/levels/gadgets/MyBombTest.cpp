// Bombs: arming by the first ball, the blast's push on awake balls (nearest fastest), the
// breakable scenery knocked loose, and the cutters and flash released into the level.
#include "levels/gadgets/MyBomb.h"

#include <gtest/gtest.h>

#include <memory>

#include "levels/Ball.h"
#include "levels/terrain/MyCutter.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// MakeBomb assembles a level holding a bomb with its shell, a cutter and a flash, and runs one
// frame so the bomb has started. Two tests call the explosion directly, to study its push on balls
// and its effect on scenery without waiting for the fuse. The third goes the whole way: two balls
// touch the bomb, it arms, glows, and then destroys itself, leaving cutter and flash in the level.
// Floating balls keep gravity out of the measured speeds.
class MyBombTest : public LevelRoadTest {
  protected:
    // A floating bomb at the origin inside a level, with its red shell, a cutter and a flash.
    void MakeBomb() {
        level = Make("Level");
        GameObject* object = Make("Bomb");
        object->SetActive(false);
        object->SetParent(level, false);
        object->AddComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
        object->AddComponent<engine::CircleCollider2D>()->setRadius(0.3f);
        GameObject* shell = Make("Shell");
        // The shell is parented first and so becomes child 0, the index the fuse test uses to find
        // the glowing material.
        shell->SetParent(object, false);
        shell->AddComponent<engine::MeshRenderer>()->setSharedMaterial(
            std::make_shared<engine::Material>("Bomb"));
        GameObject* cutterObject = Make("Cutter");
        cutterObject->SetParent(object, false);
        // Cutter and flash begin inactive, so finding them active later shows that the explosion
        // released them.
        cutterObject->SetActive(false);
        cutter = cutterObject->AddComponent<MyCutter>();
        flash = Make("Flash");
        flash->SetParent(object, false);
        flash->SetActive(false);
        bomb = object->AddComponent<MyBomb>();
        bomb->myCutters = {cutter};
        bomb->fx = flash;
        object->SetActive(true);
        Frames(1);  // started
    }

    GameObject* MakeFloatingBall(engine::Vector2 at, bool active) {
        GameObject* ball = MakeBall(at, active);
        ball->GetComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
        return ball;
    }

    static engine::Vector2 Velocity(const GameObject* ball) {
        return ball->GetComponent<engine::Rigidbody2D>()->velocity();
    }

    GameObject* level = nullptr;
    MyBomb* bomb = nullptr;
    engine::Handle<MyCutter> cutter;
    GameObject* flash = nullptr;
};

TEST_F(MyBombTest, TheBlastThrowsAwakeBallsOutwardNearestFastestAndLeavesOthers) {
    MakeBomb();
    // The table below is worked out from these two defaults, so they are checked first; a changed
    // default then fails here with a clear cause.
    EXPECT_EQ(bomb->boomRadius, 3.0f);
    EXPECT_EQ(bomb->ballForce, 15.0f);
    struct Case {
        engine::Vector2 at;
        bool active;
        engine::Vector2 thrown;
    };
    // The speed thrown is the force less the distance: 15 − 1 = 14 at one unit, 15 − 2 = 13 at
    // two. The ball at 4 units lies beyond the radius of 3 and keeps its zero velocity.
    const Case cases[] = {
        {{1.0f, 0.0f}, true, {14.0f, 0.0f}},    // a unit away: 15 − 1
        {{0.0f, -2.0f}, true, {0.0f, -13.0f}},  // farther, slower
        {{-1.0f, 0.0f}, false, {0.0f, 0.0f}},   // started asleep: not pushed
        {{0.0f, 4.0f}, true, {0.0f, 0.0f}},     // out of reach
    };
    std::vector<GameObject*> balls;
    for (const Case& c : cases) {
        balls.push_back(MakeFloatingBall(c.at, c.active));
    }
    // No frame runs between the blast and the checks, so the velocities are exactly what the blast
    // set, before any physics step could alter them.
    bomb->BombsExplode();
    for (std::size_t i = 0; i < balls.size(); ++i) {
        EXPECT_NEAR(Velocity(balls[i]).x, cases[i].thrown.x, 1e-3f) << "ball " << i;
        EXPECT_NEAR(Velocity(balls[i]).y, cases[i].thrown.y, 1e-3f) << "ball " << i;
    }
    // The balls were made with a gravity scale of 0. The blast gives the ball it throws normal
    // gravity, while the sleeping one keeps 0.
    EXPECT_EQ(balls[0]->GetComponent<engine::Rigidbody2D>()->gravityScale(), 1.0f);
    EXPECT_EQ(balls[2]->GetComponent<engine::Rigidbody2D>()->gravityScale(), 0.0f);
}

TEST_F(MyBombTest, TheBlastKnocksBreakableSceneryLooseAsDebrisAndSparesTheRest) {
    MakeBomb();
    GameObject* crate = MakeBox({1.5f, 0.0f}, {0.5f, 0.5f});
    // Only the tag sets the crate apart from the wall, which has the same size and the same
    // distance on the other side.
    crate->setTag("ActiveObstacle");
    GameObject* wall = MakeBox({-1.5f, 0.0f}, {0.5f, 0.5f});
    bomb->BombsExplode();
    // The crate trades its 2D collider for a 3D body and box, so as debris it no longer takes part
    // in the 2D physics the balls move in.
    EXPECT_EQ(crate->GetComponent<engine::BoxCollider2D>(), nullptr);
    ASSERT_NE(crate->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NE(crate->GetComponent<engine::BoxCollider>(), nullptr);
    // A kinematic body would ignore the blast and hang in place.
    EXPECT_FALSE(crate->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_NE(wall->GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_EQ(wall->GetComponent<engine::Rigidbody>(), nullptr);
    const engine::Vector3 start = crate->transform().position();
    Seconds(0.2f);
    EXPECT_GT(crate->transform().position().x, start.x) << "blown away from the bomb";
}

TEST_F(MyBombTest, TwoBallsAtOnceArmItOnceAndAfterTheFuseItReleasesItsCuttersAndFlash) {
    MakeBomb();
    // The handle is taken while the bomb exists, because the bomb destroys itself and its
    // component pointer must not be used after that.
    const engine::Handle<GameObject> self = &bomb->gameObject();
    GameObject* left = MakeFloatingBall({-0.6f, 0.0f}, true);
    GameObject* right = MakeFloatingBall({0.6f, 0.0f}, true);
    // Equal distances and opposite speeds make both balls arrive together, the case in which a
    // bomb could be armed twice.
    left->GetComponent<engine::Rigidbody2D>()->setVelocity({3.0f, 0.0f});
    right->GetComponent<engine::Rigidbody2D>()->setVelocity({-3.0f, 0.0f});  // the same step
    Seconds(0.2f);
    ASSERT_TRUE(bomb->isBoom);
    // Once armed, the bomb is kinematic, so further hits cannot push it about.
    EXPECT_EQ(self->GetComponent<engine::Rigidbody2D>()->bodyType(),
              engine::RigidbodyType2D::Kinematic);
    EXPECT_TRUE(self) << "the fuse burns first";
    // One second has passed in total and the bomb is still there; at 1.6 s it must be gone, so the
    // fuse ends between the two.
    Seconds(0.8f);
    const engine::Color glow = self->transform()
                                   .GetChild(0)
                                   ->gameObject()
                                   .GetComponent<engine::MeshRenderer>()
                                   ->material()
                                   ->color();
    EXPECT_GT(glow.r, glow.g) << "glowing red";
    Seconds(0.6f);
    EXPECT_FALSE(self);
    // Destroying an object takes its children with it, so the cutter and flash survive only
    // because they were moved to the level first.
    ASSERT_TRUE(cutter);
    EXPECT_TRUE(cutter->gameObject().activeSelf());
    EXPECT_EQ(cutter->transform().parent(), &level->transform());
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_EQ(flash->transform().parent(), &level->transform());
}

}  // namespace
}  // namespace leveltest
