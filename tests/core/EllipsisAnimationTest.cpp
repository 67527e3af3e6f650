// The "Building" label's cycling dots. (A 3D label: kept apart from the interface labels.)
#include "core/EllipsisAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/TextMesh.h"
#include "tests/support/EngineTest.h"

namespace {

class EllipsisAnimationTest : public enginetest::EngineTest {};

TEST_F(EllipsisAnimationTest, TheEllipsisCyclesOneTwoThreeDotsAndEndsWhenDisabled) {
    engine::GameObject* go = Make("Building");
    auto* label = go->AddComponent<engine::TextMesh>();
    // Switched on first, so that the check below proves the animation turns it off.
    label->setEnableAutoSizing(true);
    auto* dots = go->AddComponent<EllipsisAnimation>();
    Frames(1);
    EXPECT_EQ(label->text(), "Building.");
    EXPECT_FALSE(label->enableAutoSizing());
    EXPECT_EQ(go->transform().localScale(), engine::Vector3(0.9f, 0.9f, 0.9f));
    // The first frame already shows one dot. Each half second adds another, and after three the
    // label goes back to one.
    const std::vector<std::string> next = {"Building..", "Building...", "Building."};
    for (const std::string& text : next) {
        Seconds(0.5f);
        EXPECT_EQ(label->text(), text);
    }
    dots->setEnabled(false);
    Seconds(0.5f);
    // Read half a second after disabling, so a step still under way at that moment can't upset the
    // comparison.
    const std::string last = label->text();
    dots->setEnabled(true);
    Seconds(1.5f);
    EXPECT_EQ(label->text(), last) << "not restarted";
}

TEST_F(EllipsisAnimationTest, StopAnimationEndsTheDotsAfterTheirStep) {
    engine::GameObject* go = Make("Building");
    auto* label = go->AddComponent<engine::TextMesh>();
    auto* dots = go->AddComponent<EllipsisAnimation>();
    Frames(1);
    dots->StopAnimation();
    // Two seconds would be four steps of a running animation. The text keeps its single dot, and
    // the object stays active because stopping ends only the dots.
    Seconds(2.0f);
    EXPECT_EQ(label->text(), "Building.");
    EXPECT_TRUE(go->activeSelf());
}

}  // namespace
