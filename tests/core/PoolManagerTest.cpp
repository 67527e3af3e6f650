/*
 * Checks an object pool that keeps its copies as inactive children of its own object and hands
 * them out from the front of a queue. FillPool appends a batch, GetFromPool activates the front
 * object and fills again when the queue is dry, and the return calls deactivate objects and queue
 * them once more. The tests compare two views of this state: the pool's children, which include
 * objects in use, and availableObjects, which holds the waiting ones.
 */
#include "core/PoolManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"
#include "platform/engine/Random.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;

// A pool of five "Ball" copies; each ball has a "Model" child, as pooled effects do.
class PoolManagerTest : public enginetest::EngineTest {
  protected:
    // Templates are handed to the pool as plain pointers, so the fixture keeps ownership here.
    // Being detached, the ball is not a child of the pool and does not enter the counts.
    std::unique_ptr<GameObject> ball = GameObject::CreateDetached("Ball");
    GameObject* poolObject = Make("Pool");
    PoolManager* pool = poolObject->AddComponent<PoolManager>();

    void SetUp() override {
        ball->AddChild(GameObject::CreateDetached("Model"));
        pool->templates = {ball.get()};
        pool->objectsCount = 5;
        pool->FillPool();
    }
    // Looks at direct children only: an object in use that was moved to another parent is not
    // counted.
    int ActiveChildren() const {
        int n = 0;
        for (const auto& child : poolObject->children()) {
            n += child->activeSelf() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(PoolManagerTest, ADryPoolGrowsByOneBatchAndHandsOutItsFirstObject) {
    EXPECT_EQ(poolObject->childCount(), 5);
    EXPECT_EQ(ActiveChildren(), 0);
    // A set, so a size of five proves that five different objects came out.
    std::set<GameObject*> out;
    for (int i = 0; i < 5; ++i) {
        out.insert(pool->GetFromPool());
    }
    EXPECT_EQ(out.size(), 5u);
    EXPECT_EQ(poolObject->childCount(), 5) << "no growth while objects are left";

    GameObject* sixth = pool->GetFromPool();
    EXPECT_EQ(poolObject->childCount(), 10);
    EXPECT_EQ(sixth, poolObject->child(5)) << "the first of the new batch";
    EXPECT_TRUE(sixth->activeSelf());
    // The new batch of five less the one just handed out.
    EXPECT_EQ(pool->availableObjects.size(), 4u);
}

TEST_F(PoolManagerTest, AReturnedObjectIsInactiveUnderThePoolAndQueuedOnceWhenReturnedTwice) {
    GameObject* elsewhere = Make("Elsewhere");
    GameObject* first = pool->GetFromPool();
    first->SetParent(elsewhere);
    engine::LogCapture log;
    pool->ReturnPool(first);
    pool->ReturnPool(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent(), poolObject);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "BallReturnPool返回对象池"));
    // Four were left after the hand-out and the object came back once: 4 + 1 = 5. A second entry
    // would make it six and let two callers hold the same object.
    EXPECT_EQ(pool->availableObjects.size(), 5u);

    std::set<GameObject*> out;
    for (int i = 0; i < 5; ++i) {
        out.insert(pool->GetFromPool());
    }
    EXPECT_EQ(out.size(), 5u) << "the object returned twice is handed out once";
    EXPECT_EQ(poolObject->childCount(), 5);
    pool->ReturnPool(nullptr);  // nothing to take back
}

TEST_F(PoolManagerTest, AReturnedBodyRestsAndHandingItOutDoesNotWakeIt) {
    auto walker = GameObject::CreateDetached("Visitor");
    walker->AddComponent<engine::Rigidbody>();
    walker->AddComponent<engine::CapsuleCollider>();
    pool->templates = {walker.get()};
    // Adds to the first batch instead of replacing it: children 0 to 4 are balls and 5 to 9 are
    // visitors.
    pool->FillPool();
    GameObject* visitor = poolObject->child(5);
    EXPECT_TRUE(visitor->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(visitor->GetComponent<engine::CapsuleCollider>()->enabled());

    // The queue gives out the five older balls first, so the sixth call is the one that reaches
    // the visitor.
    for (int i = 0; i < 6; ++i) {
        pool->GetFromPool();
    }
    ASSERT_TRUE(visitor->activeSelf());
    EXPECT_TRUE(visitor->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(visitor->GetComponent<engine::CapsuleCollider>()->enabled());
    // Waking the body is left to whoever takes the object; the return below has to undo both
    // settings.
    visitor->GetComponent<engine::Rigidbody>()->setIsKinematic(false);
    visitor->GetComponent<engine::CapsuleCollider>()->setEnabled(true);
    pool->ReturnPool(visitor);
    EXPECT_TRUE(visitor->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(visitor->GetComponent<engine::CapsuleCollider>()->enabled());
}

TEST_F(PoolManagerTest, ReturningAllTakesBackEveryActiveChildAndLeavesTheRest) {
    GameObject* handed = pool->GetFromPool();
    GameObject* kept = pool->GetFromPool();
    kept->SetParent(nullptr);  // a caller moved it out of the pool
    // The last child is still waiting, because the two hand-outs took objects from the front of
    // the queue.
    GameObject* woken = poolObject->child(poolObject->childCount() - 1);
    woken->SetActive(true);  // activated by someone else while still queued
    // Five less the two handed out: activating an object directly does not take it off the queue.
    EXPECT_EQ(pool->availableObjects.size(), 3u);

    pool->AllObjectReturnToPool();
    EXPECT_EQ(ActiveChildren(), 0);
    EXPECT_FALSE(handed->activeSelf());
    EXPECT_TRUE(kept->activeSelf()) << "not a child of the pool";
    // Three were queued and only the handed one is added. The woken one is switched off without a
    // second entry, and the kept one is not reached through the pool's children.
    EXPECT_EQ(pool->availableObjects.size(), 4u) << "the woken one stays queued once";
}

TEST_F(PoolManagerTest, DelayedReturnOfAllWaitsHalfASecond) {
    pool->GetFromPool();
    pool->GetFromPool();
    pool->DelayAllObjectReturnToPool();
    Seconds(0.45f);
    EXPECT_EQ(ActiveChildren(), 2);
    Seconds(0.1f);
    EXPECT_EQ(ActiveChildren(), 0);
}

TEST_F(PoolManagerTest, DelayedHandOutsComeAfterThreeToNineWholeSeconds) {
    // A fixed seed makes the draws repeatable; 70 draws over seven possible delays make it likely
    // that each one turns up.
    engine::Random::InitState(7);
    constexpr int kDraws = 70;
    const double start = runtime->time().time;
    for (int i = 0; i < kDraws; ++i) {
        pool->DelayGetFromPool();
    }
    std::set<int> delays;
    int seen = 0;
    // Runs a second past the longest delay, so that the objects due at nine seconds are seen as
    // well.
    while (runtime->time().time - start < 10.0) {
        Frames(1);
        const int now = ActiveChildren();
        if (now > seen) {
            const double elapsed = runtime->time().time - start;
            // An object may appear at most one and a half frames, 0.025 s, after a whole second.
            // Showing up a little early fails too: 2.99 s leaves a fraction of 0.99.
            EXPECT_LT(elapsed - std::floor(elapsed), 1.5 / 60.0) << "at " << elapsed << " s";
            delays.insert(static_cast<int>(std::floor(elapsed)));
            seen = now;
        }
    }
    EXPECT_EQ(seen, kDraws);
    EXPECT_EQ(delays, (std::set<int>{3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(PoolManagerTest, HandedOutObjectsAppearAtTheBirthPointAndTheirFirstChildNameGrows) {
    GameObject* entrance = Make("Entrance");
    entrance->transform().setPosition({4, 0, -2});
    pool->bornPos = entrance;
    GameObject* visitor = pool->GetFromPool();
    EXPECT_EQ(visitor->transform().position(), engine::Vector3(4, 0, -2));

    const std::string once = visitor->child(0)->name();
    ASSERT_GT(once.size(), 5u);
    EXPECT_EQ(once.rfind("Model", 0), 0u);
    // Position 5 is just past "Model"; from there on the name may hold digits only.
    EXPECT_EQ(once.find_first_not_of("0123456789", 5), std::string::npos);
    pool->ReturnPool(visitor);
    // Four objects wait ahead of the returned visitor, so the fifth call hands it out again.
    for (int i = 0; i < 5; ++i) {
        pool->GetFromPool();
    }
    // The old name must remain as a prefix: the new number is appended to it and does not replace
    // the earlier one.
    EXPECT_EQ(visitor->child(0)->name().rfind(once, 0), 0u) << "a number more each time";
    EXPECT_GT(visitor->child(0)->name().size(), once.size());
}

TEST_F(PoolManagerTest, APoolThatCannotMakeObjectsHandsOutNothingWithAnError) {
    engine::LogCapture log;
    auto* empty = Make("Empty")->AddComponent<PoolManager>();
    empty->objectsCount = 3;
    EXPECT_EQ(empty->GetFromPool(), nullptr);
    auto* noBatch = Make("NoBatch")->AddComponent<PoolManager>();
    // This pool has a template but keeps its default objectsCount, so filling it yields nothing
    // either.
    noBatch->templates = {ball.get()};
    EXPECT_EQ(noBatch->GetFromPool(), nullptr);
    // Counted over both failed hand-outs together, so it is not one error per call.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 3u);
}

TEST_F(PoolManagerTest, ObjectsDestroyedWhileQueuedAreSkipped) {
    GameObject* front = poolObject->child(0);
    engine::DestroyImmediate(*front);
    GameObject* next = pool->GetFromPool();
    ASSERT_NE(next, nullptr);
    // Destruction takes the front object out of the children at once, so child 0 is now the former
    // second one.
    EXPECT_EQ(next, poolObject->child(0));
    // Five less the destroyed object and the one handed out.
    EXPECT_EQ(pool->availableObjects.size(), 3u);
}

TEST_F(PoolManagerTest, SeveralTemplatesAreMixedInABatch) {
    auto coin = GameObject::CreateDetached("Coin");
    pool->templates = {ball.get(), coin.get()};
    // A large batch gives both templates many chances to be picked; the set then checks which
    // names occur, not how often.
    pool->objectsCount = 40;
    pool->FillPool();
    std::set<std::string> names;
    for (const auto& child : poolObject->children()) {
        names.insert(child->name());
    }
    EXPECT_EQ(names, (std::set<std::string>{"Ball", "Coin"}));
}

}  // namespace
