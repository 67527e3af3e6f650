// Holes: a ball that falls in sinks, shrinks and is gone, with one puff where it ended.
#include "levels/gadgets/Hole.h"

#include <gtest/gtest.h>

#include "levels/Ball.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// The fixture makes a hole with a trigger of radius 0.5 and, where wanted, a tagged effect
// template parked far off. A ball reaches the hole by falling in or by a direct call to the
// trigger handler, then time passes while it shrinks and is destroyed. Balls are watched through
// handles, which turn false on destruction, and puffs are counted by their tag.
class HoleTest : public LevelRoadTest {
  protected:
    // A hole at the origin that catches what comes within 0.5, puffing `effect` when set.
    Hole* MakeHole(GameObject* effect) {
        GameObject* hole = Make("Hole");
        // The effect is assigned before the hole is first activated, so it is never live half set
        // up.
        hole->SetActive(false);
        auto* mouth = hole->AddComponent<engine::CircleCollider2D>();
        mouth->setRadius(0.5f);
        mouth->setIsTrigger(true);
        Hole* h = hole->AddComponent<Hole>();
        h->fx = effect;
        hole->SetActive(true);
        return h;
    }

    // The effect template, parked far from the hole.
    GameObject* MakePuff() {
        GameObject* puff = Make("Puff");
        puff->setTag("Puff");
        puff->transform().setPosition({100.0f, 100.0f, 0.0f});
        return puff;
    }

    static int PuffCopies() {
        // Copies keep the template's tag, so the search finds the template as well and one is
        // subtracted. The count is therefore only meaningful after MakePuff.
        return static_cast<int>(engine::FindGameObjectsWithTag("Puff").size()) - 1;
    }
};

TEST_F(HoleTest, ABallThatFallsInShrinksAndIsGoneWithOnePuffAtTheHole) {
    GameObject* puff = MakePuff();
    MakeHole(puff);
    const engine::Handle<GameObject> ball = MakeBall({0.0f, 1.2f}, true);
    // The two waits bracket the swallowing: at 0.45 s the ball is under 0.3 of its size but still
    // exists, and at 1.05 s it is gone.
    Seconds(0.45f);
    ASSERT_TRUE(ball) << "still sinking";
    EXPECT_LT(ball->transform().localScale().x, 0.3f);
    Seconds(0.6f);
    EXPECT_FALSE(ball);
    ASSERT_EQ(PuffCopies(), 1);
    for (GameObject* copy : engine::FindGameObjectsWithTag("Puff")) {
        // The template is parked at (100, 100) and would fail the distance check, so it is passed
        // over.
        if (copy != puff) {
            EXPECT_LT(copy->transform().position().magnitude(), 1.0f) << "at the hole";
        }
    }
}

TEST_F(HoleTest, ABallThatSlipsOutAndBackInWhileSinkingIsSwallowedOnce) {
    MakePuff();
    Hole* hole = MakeHole(engine::FindWithTag("Puff"));
    GameObject* ball = MakeBall({5.0f, 5.0f}, true);
    auto* collider = ball->GetComponent<engine::CircleCollider2D>();
    // The ball is at (5, 5), outside the mouth, so these two calls are the only entries. The
    // second arrives while the ball is already sinking and must not start another swallow, which
    // would leave a second puff.
    hole->OnTriggerEnter2D(*collider);
    hole->OnTriggerEnter2D(*collider);
    Seconds(0.7f);
    EXPECT_EQ(PuffCopies(), 1);
}

TEST_F(HoleTest, AHoleWithoutAnEffectStillSwallowsAndSomethingElseIsNotSwallowed) {
    MakeHole(nullptr);
    const engine::Handle<GameObject> ball = MakeBall({0.0f, 1.2f}, true);
    GameObject* rock = Make("Rock");
    rock->transform().setPosition({0.0f, 0.0f, 0.0f});
    rock->AddComponent<engine::CircleCollider2D>()->setRadius(0.1f);
    const engine::Handle<GameObject> kept = rock;
    Seconds(1.2f);
    // With no effect set, the ball must still be destroyed at the end.
    EXPECT_FALSE(ball);
    EXPECT_TRUE(kept);
    EXPECT_NEAR(rock->transform().localScale().x, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace leveltest
