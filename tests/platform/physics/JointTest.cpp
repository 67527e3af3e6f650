// Joints: holding, breaking over their limit with the callback, hinges.
#include <gtest/gtest.h>

#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

// Collects the broken joints in the order they are reported. The list belongs to the test and has
// to be set before a step can break a joint, since the callback writes straight to it.
class BreakLog : public Component {
  public:
    std::vector<Joint2D*>* broken = nullptr;
    void OnJointBreak2D(Joint2D& joint) override {
        broken->push_back(&joint);
        joint.setEnabled(false);  // what the gadget does; must be harmless
    }
};

struct BreakCase {
    const char* name;
    float breakForce;
    bool breaks;
};

class FixedJointBreak : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

// A plank of mass 2 hangs from the world on a fixed joint: holding it takes about 19.6 N.
TEST_P(FixedJointBreak, BreaksOnlyOverItsBreakForce) {
    GameObject* plank = Box({0, 0}, {2, 0.2f}, "plank");
    auto* rb = plank->AddComponent<Rigidbody2D>();
    rb->setMass(2.0f);
    auto* joint = plank->AddComponent<FixedJoint2D>();
    // Turns false when the joint is destroyed, which the raw pointer cannot show.
    const Handle<FixedJoint2D> handle(joint);
    joint->setBreakForce(GetParam().breakForce);
    std::vector<Joint2D*> broken;
    plank->AddComponent<BreakLog>()->broken = &broken;
    // The load of 2 * 9.81 = 19.62 lies between the limits of 15 and 25. A plank let go at the
    // start falls about 1.8 in these 0.6 s, beyond the -1 checked below.
    Steps(30);
    if (!GetParam().breaks) {
        EXPECT_TRUE(broken.empty());
        EXPECT_TRUE(handle);
        EXPECT_NEAR(Position(plank).y, 0.0f, 0.01f) << "held in place";
        EXPECT_NEAR(joint->reactionForce().magnitude(), 19.62f, 0.5f);
        return;
    }
    ASSERT_EQ(broken.size(), 1u) << "exactly once";
    // Compares addresses only: the joint is destroyed by now and must not be used through either
    // pointer.
    EXPECT_EQ(broken[0], joint);
    EXPECT_FALSE(handle) << "the joint component is gone after the frame";
    EXPECT_LT(Position(plank).y, -1.0f) << "the plank falls";
}

INSTANTIATE_TEST_SUITE_P(Forces, FixedJointBreak,
                         ::testing::Values(BreakCase{"unbreakable", INFINITY, false},
                                           BreakCase{"strong_enough", 25.0f, false},
                                           BreakCase{"too_weak", 15.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The boxes are 0.5 apart and a is kinematic, so only the joint can carry the weight of b.
TEST_F(PhysicsTest, AFixedJointHoldsTwoBodiesTogether) {
    GameObject* a = Box({0, 0}, {1, 1}, "a");
    a->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    GameObject* b = Box({1.5f, 0}, {1, 1}, "b");
    b->AddComponent<Rigidbody2D>();
    b->AddComponent<FixedJoint2D>()->setConnectedBody(a->GetComponent<Rigidbody2D>());
    Steps(50);
    EXPECT_NEAR(Position(b).x, 1.5f, 0.02f);
    EXPECT_NEAR(Position(b).y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, AJointWaitsWhileItsPartnerIsAwayAndLetsGoWhenItIsDestroyed) {
    GameObject* anchor = Box({0, 0}, {0.5f, 0.5f}, "anchor");
    anchor->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    GameObject* weight = Box({0, -1}, {0.5f, 0.5f}, "weight");
    weight->AddComponent<Rigidbody2D>();
    auto* joint = weight->AddComponent<HingeJoint2D>();
    joint->setConnectedBody(anchor->GetComponent<Rigidbody2D>());
    Steps(20);
    EXPECT_TRUE(joint->isActive());
    EXPECT_NEAR(Position(weight).y, -1.0f, 0.02f);
    anchor->SetActive(false);
    Steps(1);
    EXPECT_FALSE(joint->isActive());
    anchor->SetActive(true);
    Steps(1);
    EXPECT_TRUE(joint->isActive()) << "back when the partner is";
    // A joint that never had a connected body is pinned to the world, as in the plank tests.
    // Losing a partner has to be told apart from that: the weight must fall, not hang where it
    // was.
    Destroy(*anchor);
    Steps(30);
    EXPECT_FALSE(joint->isActive()) << "not re-anchored to the world";
    EXPECT_LT(Position(weight).y, -2.0f);
}

TEST_F(PhysicsTest, AHingeLetsAPlankSwingAroundItsAnchor) {
    GameObject* plank = Box({1, 0}, {2, 0.1f}, "plank");
    plank->AddComponent<Rigidbody2D>();
    auto* hinge = plank->AddComponent<HingeJoint2D>();
    // The anchor is in the plank's own coordinates: with the centre at x = 1 it lies at the world
    // origin, so the length of the plank's position is its distance from the pin.
    hinge->setAnchor({-1, 0});  // its left end, pinned to the world
    Steps(100);
    const Vector2 p = Position(plank);
    EXPECT_NEAR(p.magnitude(), 1.0f, 0.02f) << "the centre stays 1 from the pin";
    EXPECT_LT(p.y, -0.3f) << "swung down";
}

}  // namespace
