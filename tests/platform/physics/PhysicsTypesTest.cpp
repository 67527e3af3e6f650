// Physics components written in level templates (JSON), and copied by instantiation.
#include <gtest/gtest.h>

#include "platform/engine/LoadContext.h"
#include "platform/engine/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

// The template writes bodyType three ways: as a name on Ball, as a number on Anchor and not at all
// on Plank. The joint finds its body through the id "anchor", not through the child's name.
// Region's second path lies wholly inside the first, which makes it a hole.
const char* kLevel = R"({
  "name": "Level",
  "children": [
    { "name": "Region",
      "components": [ { "type": "PolygonCollider2D", "fields": {
          "paths": [ [[-5, -5], [5, -5], [5, 0], [-5, 0]], [[-1, -3], [-1, -1], [1, -1], [1, -3]] ],
          "friction": 0.6 } } ] },
    { "name": "Ball", "tag": "Ball", "position": [2, 3, 0],
      "components": [
        { "type": "Rigidbody2D", "fields": { "bodyType": "Dynamic", "mass": 0.5 } },
        { "type": "CircleCollider2D", "fields": { "radius": 0.2 } } ] },
    { "name": "Funnel", "position": [-3, 1, 0],
      "components": [ { "type": "BoxCollider2D",
                        "fields": { "size": [2, 1], "isTrigger": true, "offset": [0, 0.5] } } ] },
    { "name": "Anchor", "id": "anchor", "position": [0, 6, 0],
      "components": [ { "type": "Rigidbody2D", "fields": { "bodyType": 1 } },
                      { "type": "BoxCollider2D", "fields": { "size": [0.2, 0.2] } } ] },
    { "name": "Plank", "position": [0, 5, 0],
      "components": [
        { "type": "Rigidbody2D" },
        { "type": "BoxCollider2D", "fields": { "size": [2, 0.2] } },
        { "type": "FixedJoint2D",
          "fields": { "connectedBody": {"ref": "anchor"}, "breakForce": 1000 } } ] },
    { "name": "Spot",
      "components": [ { "type": "BoxCollider", "fields": { "size": [2, 1, 2], "isTrigger": true } } ] },
    { "name": "Avatar",
      "components": [ { "type": "Rigidbody", "fields": { "useGravity": false, "isKinematic": true } },
                      { "type": "CapsuleCollider", "fields": { "height": 1.8, "radius": 0.3 } } ] }
  ]
})";

class PhysicsTypesTest : public PhysicsTest {
  protected:
    // The "type" strings in the templates must be known before the first LoadObject call, so
    // registration happens ahead of each test.
    void SetUp() override { RegisterPhysicsTypes(); }
};

TEST_F(PhysicsTypesTest, ALevelTemplateBuildsWorkingPhysics) {
    // One loaded template serves both copies, so anything the copies wrongly shared with it or
    // with each other would show below.
    const auto level = SceneLoader::LoadObject(nlohmann::json::parse(kLevel), "level.json");
    GameObject* a = Instantiate(*level);
    GameObject* b = Instantiate(*level);
    // The sand is 10 wide, so a shift of 30 puts the second copy at x 25 to 35, clear of the first
    // at -5 to 5. It is moved before the first step, so the two never touch.
    b->transform().setPosition({30, 0, 0});
    Steps(100);
    for (GameObject* copy : {a, b}) {
        // x0 is 0 for the first copy and 30 for the second; the expected x values below are
        // offsets from it.
        const float x0 = copy->transform().position().x;
        GameObject* ball = copy->FindChild("Ball");
        // The sand's top edge is at y 0, so a ball of radius 0.2 that fell from y 3 comes to rest
        // with its centre at 0.2.
        EXPECT_NEAR(Position(ball).y, 0.2f, 0.03f) << "rests on the region's sand";
        EXPECT_NEAR(Position(ball).x, x0 + 2.0f, 0.01f);
        EXPECT_FLOAT_EQ(ball->GetComponent<Rigidbody2D>()->mass(), 0.5f);
        EXPECT_FLOAT_EQ(copy->FindChild("Region")->GetComponent<Collider2D>()->friction(), 0.6f);
        EXPECT_EQ(copy->FindChild("Region")->GetComponent<PolygonCollider2D>()->pathCount(), 2);
        EXPECT_EQ(Physics2D::OverlapPoint({x0, -2}), nullptr) << "the second path is a hole";
        // With size 1 and centre 1 + 0.5 the funnel covers y 1 to 2. Without the offset it would
        // end at 1.5, and the probe at 1.8 would miss it.
        EXPECT_EQ(Physics2D::OverlapPoint({x0 - 3, 1.8f}),
                  copy->FindChild("Funnel")->GetComponent<Collider2D>())
            << "the funnel's offset puts it at y 1 to 2";
        auto* joint = copy->FindChild("Plank")->GetComponent<FixedJoint2D>();
        // Pointers are compared because both anchors look alike: a reference that was not remapped
        // on instantiation would still name a valid body, only in the wrong copy.
        EXPECT_EQ(joint->connectedBody(), copy->FindChild("Anchor")->GetComponent<Rigidbody2D>())
            << "each copy's joint holds its own anchor";
        EXPECT_TRUE(joint->isActive());
        // The plank is still at its template height of 5 after 100 steps, so the joint carries it
        // from the anchor above.
        EXPECT_NEAR(Position(copy->FindChild("Plank")).y, 5.0f, 0.05f);
        EXPECT_TRUE(copy->FindChild("Spot")->GetComponent<BoxCollider>()->isTrigger());
        EXPECT_TRUE(copy->FindChild("Avatar")->GetComponent<Rigidbody>()->isKinematic());
        EXPECT_FLOAT_EQ(copy->FindChild("Avatar")->GetComponent<CapsuleCollider>()->height(), 1.8f);
    }
}

TEST_F(PhysicsTypesTest, BadBodyTypesAreReportedWithTheirPlace) {
    // An unknown name, a number just past each end of the range, and a JSON value of the wrong
    // kind. Only the first carries its own quotes, so the others are parsed as numbers and a
    // boolean.
    for (const char* value : {R"("Flying")", "3", "-1", "true"}) {
        const std::string doc =
            std::string(R"({ "name": "Ball", "components": [ { "type": "Rigidbody2D", "fields": {
            "bodyType": )") +
            value + "} } ] }";
        // The message is examined as well as the type, hence a catch block. An exception of
        // another type is not caught here and fails the test.
        try {
            SceneLoader::LoadObject(nlohmann::json::parse(doc), "ball.json");
            // This failure is not fatal, so the remaining values are still tried.
            ADD_FAILURE() << value << " was accepted";
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find("bodyType"), std::string::npos)
                << error.what();
        }
    }
}

TEST_F(PhysicsTypesTest, AZeroMassFromATemplateCountsAsOne) {
    const auto ball = SceneLoader::LoadObject(nlohmann::json::parse(R"({ "name": "Ball",
        "components": [ { "type": "Rigidbody2D", "fields": { "mass": 0 } },
                        { "type": "CircleCollider2D" } ] })"),
                                              "ball.json");
    GameObject* go = Instantiate(*ball);
    // On a mass of 1 this force gives an upward acceleration of 9.81, which cancels gravity. A
    // mass of 0.5 would accelerate upwards at twice that, and the velocity after one step would
    // not be zero.
    go->GetComponent<Rigidbody2D>()->AddForce({0, 9.81f}, ForceMode2D::Force);
    Steps(1);
    EXPECT_NEAR(go->GetComponent<Rigidbody2D>()->velocity().y, 0.0f, 1e-4f)
        << "weight cancelled as for a mass of 1, no division by zero";
}

}  // namespace
