// Breakable links: a weld that breaks under load snaps; the link and what it held shrink away
// and are gone, and then the whole chain shrinks.
#include "levels/gadgets/MyJoint.h"

#include <gtest/gtest.h>

#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

class MyJointTest : public LevelRoadTest {
  protected:
    // A chain holding a link welded to the world, too weakly for its own weight, and a plank.
    void MakeChain(float breakForce) {
        chain = Make("Chain");
        held = Make("Held");
        held->SetParent(chain, false);
        plank = Make("Plank");
        plank->SetParent(chain, false);
        link = Make("Link");
        link->SetActive(false);
        link->SetParent(chain, false);
        link->AddComponent<engine::Rigidbody2D>();
        link->AddComponent<engine::BoxCollider2D>()->setSize({1.0f, 0.2f});
        link->AddComponent<engine::FixedJoint2D>()->setBreakForce(breakForce);
        link->AddComponent<MyJoint>()->linkObject = held;
        link->SetActive(true);
    }

    GameObject* chain = nullptr;
    GameObject* held = nullptr;
    GameObject* plank = nullptr;
    GameObject* link = nullptr;
};

TEST_F(MyJointTest, ABrokenLinkShrinksAwayWithWhatItHeldThenTheChainShrinks) {
    MakeChain(0.01f);
    const engine::Handle<GameObject> linkLeft = link;
    const engine::Handle<GameObject> heldLeft = held;
    Seconds(0.1f);
    ASSERT_TRUE(linkLeft);
    EXPECT_EQ(link->GetComponent<engine::FixedJoint2D>(), nullptr) << "the weld is gone";
    Seconds(1.3f);
    EXPECT_LT(link->transform().localScale().x, 1.0f) << "shrinking from 1 s after the break";
    EXPECT_NEAR(plank->transform().localScale().x, 1.0f, 1e-6f) << "the chain waits";
    Seconds(0.6f);
    EXPECT_FALSE(linkLeft);
    EXPECT_FALSE(heldLeft);
    Seconds(1.0f);
    EXPECT_NEAR(plank->transform().localScale().x, 0.0f, 1e-4f);
}

TEST_F(MyJointTest, AWeldStrongEnoughHoldsAndNothingShrinks) {
    MakeChain(1e6f);
    Seconds(3.0f);
    EXPECT_NE(link->GetComponent<engine::FixedJoint2D>(), nullptr);
    EXPECT_NEAR(link->transform().localScale().x, 1.0f, 1e-6f);
    EXPECT_NEAR(plank->transform().localScale().x, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace leveltest
