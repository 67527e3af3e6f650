// A hierarchy far deeper than any scene file may be (a chain built at run time): every walk over
// it (activation, the component searches, copying, destruction, freeing, the world pose) keeps
// its place on the heap, so none of them can overflow the call stack, and the calls keep their
// pre-order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using enginetest::Only;
using enginetest::Recorder;

namespace {

constexpr int kDepth = 100'000;

class DeepTreeTest : public enginetest::EngineTest {
  protected:
    std::vector<std::string> log;

    // "Top" -> ... -> "Leaf", kDepth objects in one chain, with recorders on the top ("top"),
    // half-way down ("middle") and on the leaf ("leaf"). Built from the leaf up while detached,
    // so no callback runs until it is placed.
    std::unique_ptr<GameObject> Chain() {
        std::unique_ptr<GameObject> below = GameObject::CreateDetached("Leaf");
        below->AddComponent<Recorder>(&log, "leaf");
        for (int level = kDepth - 2; level >= 0; --level) {
            auto object = GameObject::CreateDetached(level == 0 ? "Top" : "Level");
            if (level == 0) {
                object->AddComponent<Recorder>(&log, "top");
            } else if (level == kDepth / 2) {
                object->AddComponent<Recorder>(&log, "middle");
            }
            object->AddChild(std::move(below));
            below = std::move(object);
        }
        return below;
    }

    static GameObject* LeafOf(GameObject& top) {
        GameObject* at = &top;
        while (at->childCount() > 0) {
            at = at->child(0);
        }
        return at;
    }

    std::vector<std::string> Calls(const std::vector<std::string>& kinds) const {
        return Only(log, kinds);
    }
};

const std::vector<std::string> kLifecycle = {"Awake", "OnEnable", "OnDisable", "OnDestroy"};

TEST_F(DeepTreeTest, AChainOfAHundredThousandLevelsLivesAndDiesInPreOrder) {
    std::unique_ptr<GameObject> chain = Chain();
    GameObject* top = chain.get();
    runtime->PlaceInScene(std::move(chain), runtime->activeScene());
    EXPECT_EQ(Calls(kLifecycle),
              (std::vector<std::string>{"top.Awake", "top.OnEnable", "middle.Awake",
                                        "middle.OnEnable", "leaf.Awake", "leaf.OnEnable"}));
    GameObject* leaf = LeafOf(*top);
    EXPECT_EQ(leaf->name(), "Leaf");
    EXPECT_TRUE(leaf->activeInHierarchy());

    const std::vector<Recorder*> found = top->GetComponentsInChildren<Recorder>();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[2]->label_, "leaf");
    EXPECT_EQ(top->GetComponentInChildren<Recorder>(), found[0]);

    log.clear();
    top->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    top->SetActive(true);
    EXPECT_EQ(Calls(kLifecycle),
              (std::vector<std::string>{"top.OnDisable", "middle.OnDisable", "leaf.OnDisable",
                                        "top.OnEnable", "middle.OnEnable", "leaf.OnEnable"}));

    Frames(1);
    log.clear();
    Destroy(*top);
    Frames(1);  // destroyed at the end of this frame, freed at the end of the next
    EXPECT_EQ(Calls(kLifecycle),
              (std::vector<std::string>{"top.OnDisable", "middle.OnDisable", "leaf.OnDisable",
                                        "top.OnDestroy", "middle.OnDestroy", "leaf.OnDestroy"}));
    Frames(1);
    EXPECT_TRUE(runtime->activeScene().GetRootGameObjects().empty());
}

TEST_F(DeepTreeTest, AChainOfAHundredThousandLevelsIsCopiedAndDestroyedAtOnce) {
    const std::unique_ptr<GameObject> original = Chain();  // a template: no callbacks
    GameObject* copy = Instantiate(*original);
    EXPECT_EQ(Calls({"Awake"}),
              (std::vector<std::string>{"top.Awake", "middle.Awake", "leaf.Awake"}));
    GameObject* leaf = LeafOf(*copy);
    EXPECT_EQ(leaf->name(), "Leaf");
    EXPECT_NE(leaf, LeafOf(*original));
    log.clear();

    DestroyImmediate(*copy);
    EXPECT_EQ(Calls(kLifecycle),
              (std::vector<std::string>{"top.OnDisable", "middle.OnDisable", "leaf.OnDisable",
                                        "top.OnDestroy", "middle.OnDestroy", "leaf.OnDestroy"}));
    Frames(1);
    EXPECT_TRUE(runtime->activeScene().GetRootGameObjects().empty());
}

TEST_F(DeepTreeTest, AChainLeftInTheSceneGoesWithTheRuntime) {
    runtime->PlaceInScene(Chain(), runtime->activeScene());
    log.clear();
    runtime.reset();
    EXPECT_EQ(Calls({"OnDestroy"}),
              (std::vector<std::string>{"top.OnDestroy", "middle.OnDestroy", "leaf.OnDestroy"}));
}

// The world pose by its definition, recursing once per parent: the reference the composed pose
// must equal bit for bit (replays and stored positions depend on the exact floats).
Vector3 NaiveScale(const Transform& t) {
    const Transform* p = t.parent();
    return p ? Vector3::Scale(NaiveScale(*p), t.localScale()) : t.localScale();
}
Quaternion NaiveRotation(const Transform& t) {
    const Transform* p = t.parent();
    return p ? NaiveRotation(*p) * t.localRotation() : t.localRotation();
}
Vector3 NaivePosition(const Transform& t) {
    const Transform* p = t.parent();
    return p ? NaivePosition(*p) +
                   NaiveRotation(*p) * Vector3::Scale(NaiveScale(*p), t.localPosition())
             : t.localPosition();
}

TEST_F(DeepTreeTest, TheWorldPoseEqualsItsDefinitionBitForBit) {
    // 40 levels: deeper than the chains whose pose is composed without the heap.
    std::unique_ptr<GameObject> top = GameObject::CreateDetached("Top");
    GameObject* at = top.get();
    for (int level = 0; level < 40; ++level) {
        const float f = static_cast<float>(level);
        Transform& t = at->transform();
        t.setLocalPosition({0.37f * f - 2.0f, 1.0f / (f + 3.0f), -0.11f * f});
        t.setLocalEulerAngles({7.0f * f, -13.0f + f, 29.0f * f});
        t.setLocalScale({1.0f + 0.01f * f, 0.97f, level % 3 == 0 ? -1.0f : 1.03f});
        std::unique_ptr<GameObject> child = GameObject::CreateDetached("Level");
        GameObject* next = child.get();
        at->AddChild(std::move(child));
        at = next;
    }
    for (const GameObject* object = top.get(); object;
         object = object->childCount() > 0 ? object->child(0) : nullptr) {
        const Transform& t = object->transform();
        ASSERT_EQ(t.position(), NaivePosition(t));
        ASSERT_EQ(t.rotation(), NaiveRotation(t));
        ASSERT_EQ(t.lossyScale(), NaiveScale(t));
    }
}

TEST_F(DeepTreeTest, TheLeafOfAHundredThousandLevelsKnowsWhereItIs) {
    std::unique_ptr<GameObject> chain = Chain();
    for (GameObject* object = chain->child(0); object;
         object = object->childCount() > 0 ? object->child(0) : nullptr) {
        object->transform().setLocalPosition({1.0f, 0.0f, 0.0f});
    }
    Transform& leaf = LeafOf(*chain)->transform();
    EXPECT_EQ(leaf.position(), Vector3(static_cast<float>(kDepth - 1), 0.0f, 0.0f));
    EXPECT_EQ(leaf.lossyScale(), Vector3::one());
    leaf.setPosition({0.0f, 2.0f, 0.0f});
    EXPECT_EQ(leaf.localPosition(), Vector3(static_cast<float>(2 - kDepth), 2.0f, 0.0f));
    EXPECT_EQ(leaf.position(), Vector3(0.0f, 2.0f, 0.0f));
}

}  // namespace
