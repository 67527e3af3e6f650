// Overlap and ray queries.
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

class Queries : public PhysicsTest {
  protected:
    // Without gravity the shapes stay exactly where each test puts them, so distances can be
    // worked out from the positions given.
    void SetUp() override { Physics2D::setGravity({0, 0}); }

    // Keeps the order and any repeats of the query result, so comparing the names also checks the
    // sequence and that no collider is listed twice.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
        std::vector<std::string> out;
        for (const Collider2D* c : colliders) {
            out.push_back(c->gameObject().name());
        }
        return out;
    }
};

TEST_F(Queries, OverlapCircleAllFindsEveryShapeTheCircleTouches) {
    // A bomb at the origin with the blast radius 3.
    Ball({1, 0}, 0.2f, "near");
    Ball({0, -2.9f}, 0.2f, "edge");       // centre inside the radius
    Ball({3.1f, 0}, 0.2f, "grazing");     // centre outside, its disc reaches in
    // The nearest point of its disc is 3.5 - 0.2 = 3.3 from the centre, beyond the radius of 3.
    Ball({0, 3.5f}, 0.2f, "far");         // out of reach
    Box({-3.5f, 0}, {1.2f, 1}, "crate");  // its side at x = -2.9
    Box({0, 2}, {0.5f, 0.5f}, "zone", true);
    GameObject* other = Ball({-1, 0}, 0.2f, "otherLayer");
    // The layer is changed after creation, and the masks below must go by the new one.
    other->setLayer(9);
    Steps(1);

    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 3.0f)),
              (std::vector<std::string>{"near", "edge", "grazing", "crate", "zone", "otherLayer"}))
        << "in creation order";
    // The mask has one bit per layer; inverting bit 9 admits every layer but that one.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 3.0f, ~(1 << 9))),
              (std::vector<std::string>{"near", "edge", "grazing", "crate", "zone"}));
    // This switch is static and so outlives the query. It drops only "zone" here, as the mask for
    // layer 0 already leaves out "otherLayer".
    Physics2D::setQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 3.0f, 1 << 0)),
              (std::vector<std::string>{"near", "edge", "grazing", "crate"}));
    // Put back for the queries that follow. A failed EXPECT above does not leave the test, so this
    // line is still reached.
    Physics2D::setQueriesHitTriggers(true);

    // The single form gives one of the colliders found, here the first in the list above, and null
    // when there are none.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 3.0f)->gameObject().name(), "near");
    EXPECT_EQ(Physics2D::OverlapCircle({20, 20}, 3.0f), nullptr);
    // A negative radius or a centre that is not a number yields an empty result, not an error.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, -1.0f).empty());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({NAN, 0}, 3.0f).empty());
}

TEST_F(Queries, QueriesSeeSolidSandAroundThePoint) {
    // The nearest edge is 10 away from the centre and the circle reaches only 3, so it crosses no
    // outline. The terrain is found only if its inside counts as solid.
    Terrain({Rect(-10, -10, 10, 10)});
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 3.0f)),
              (std::vector<std::string>{"terrain"}));
    EXPECT_NE(Physics2D::OverlapPoint({9.9f, 9.9f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10.1f, 0}), nullptr);
}

TEST_F(Queries, OverlapPointFindsTheShapeUnderThePoint) {
    Box({0, 0}, {2, 2}, "box");
    GameObject* ball = Ball({5, 0}, 0.5f);
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, -0.9f})->gameObject().name(), "box");
    EXPECT_EQ(Physics2D::OverlapPoint({5.4f, 0}), ball->GetComponent<Collider2D>());
    // The point is inside the ball's bounding square, but about 0.57 from its centre (0.4 in both
    // directions) against a radius of 0.5.
    EXPECT_EQ(Physics2D::OverlapPoint({5.4f, 0.4f}), nullptr) << "outside the disc";
    EXPECT_TRUE(ball->GetComponent<Collider2D>()->OverlapPoint({5, 0.45f}));
}

TEST_F(Queries, RaycastReturnsTheNearestHit) {
    Box({2, 0}, {1, 1}, "first");
    Box({5, 0}, {1, 1}, "second");
    // This box covers x 0.9 to 1.1 and stands in the ray's way before "first", so only the layer
    // mask can keep it out of the result.
    GameObject* skipped = Box({1, 0}, {0.2f, 3}, "skipped");
    skipped->setLayer(4);
    const RaycastHit2D hit = Physics2D::Raycast({-5, 0.2f}, {1, 0}, 100.0f, ~(1 << 4));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "first");
    // The left side of "first" is at 2 - 0.5 = 1.5, which from the start at -5 makes a distance of
    // 6.5.
    EXPECT_NEAR(hit.point.x, 1.5f, 0.02f);
    EXPECT_NEAR(hit.point.y, 0.2f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 6.5f, 0.02f);
    EXPECT_EQ(hit.transform(), &hit.collider->transform());

    // The same ray without a mask stops at the nearer box, which shows that the mask made the
    // difference above.
    EXPECT_EQ(Physics2D::Raycast({-5, 0.2f}, {1, 0}).collider->gameObject().name(), "skipped");
    // A ray of length 5 ends at x 0, short of the side at 1.5.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0.2f}, {1, 0}, 5.0f, ~(1 << 4))) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({-5, 0.2f}, {0, 0})) << "no direction";
    EXPECT_FALSE(Physics2D::Raycast({-5, 0.2f}, {-1, 0}));
}

TEST_F(Queries, RaysMeetSandFromTheEmptySide) {
    Terrain({Rect(-5, -5, 5, 5), Rect(-2, -2, 2, 2)});
    const RaycastHit2D top = Physics2D::Raycast({0, 9}, {0, -1});
    ASSERT_TRUE(top);
    EXPECT_NEAR(top.point.y, 5.0f, 0.02f);
    EXPECT_NEAR(top.normal.y, 1.0f, 1e-4f);
    // The ray starts in empty space surrounded by sand. It must meet the hole's floor at -2, with
    // the normal pointing up into the hole, back towards the ray.
    const RaycastHit2D floor = Physics2D::Raycast({0, 1}, {0, -1});
    ASSERT_TRUE(floor) << "from inside the hole";
    EXPECT_NEAR(floor.point.y, -2.0f, 0.02f);
    EXPECT_NEAR(floor.normal.y, 1.0f, 1e-4f);
}

TEST_F(Queries, ACameraRayPicksTheNearestColliderInItsPlane) {
    GameObject* back = Box({0, 0}, {2, 2}, "back");
    // Box places shapes in the plane only, so the depth is set through the transform afterwards.
    back->transform().setPosition({0, 0, 2});
    GameObject* pad = Box({0.5f, 0}, {1, 1}, "pad");
    pad->transform().setPosition({0.5f, 0, -1});
    // The ray passes through both boxes. From z -15 it is 14 to the pad at z -1 and 17 to the back
    // at z 2, so the pad wins although it was created later.
    const Ray camera({0.6f, 0.2f, -15}, {0, 0, 1});
    const RaycastHit2D hit = Physics2D::GetRayIntersection(camera);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "pad");
    EXPECT_NEAR(hit.distance, 14.0f, 1e-4f);
    // At x -0.8 the ray passes beside the pad, which starts at x 0, and reaches the box behind it.
    EXPECT_EQ(Physics2D::GetRayIntersection(Ray({-0.8f, 0, -15}, {0, 0, 1}))
                  .collider->gameObject()
                  .name(),
              "back");
    EXPECT_FALSE(Physics2D::GetRayIntersection(Ray({5, 5, -15}, {0, 0, 1})));
    EXPECT_FALSE(Physics2D::GetRayIntersection(camera, 10.0f)) << "out of reach";
}

}  // namespace
