/*
 * Drives the Animator and the older Animation component through their public calls and reads back
 * what they recorded. Components are made bare or loaded from small JSON templates, then given
 * calls, and Seconds lets time pass so that blends, state time and clip ends can be checked. Known
 * states matter: an animator with a state list refuses names outside it, while one without a list
 * accepts any name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

using engine::Animator;
using ::testing::ElementsAre;

class AnimatorTest : public rendertest::RenderTest {
  protected:
    // The argument is pasted into the template unquoted, so it must be a complete JSON array. Its
    // entries may be plain names or objects with a name and a length.
    Animator* WithStates(const std::string& states) {
        return Load(R"({"components": [{"type": "Animator", "fields": {"states": )" + states +
                    "}}]}")
            ->GetComponent<Animator>();
    }
};

TEST_F(AnimatorTest, HashesAreTheStableCrcOfTheName) {
    // Fixed numbers, so a change of hash function is noticed even if it stays consistent with
    // itself.
    EXPECT_EQ(Animator::StringToHash("Idle"), 2081823275);
    EXPECT_EQ(Animator::StringToHash("Walk"), 765711723);
    EXPECT_EQ(Animator::StringToHash("Appear"), Animator::StringToHash("Appear"));
    EXPECT_NE(Animator::StringToHash("Appear"), Animator::StringToHash("appear"));
}

TEST_F(AnimatorTest, CallsAndParametersAreRecordedByNameEvenWhenMadeByHash) {
    auto* animator = Make("Finish")->AddComponent<Animator>();

    animator->SetFloat("CompleteLevel", 0.25f);
    // A hash cannot be turned back into text, so recording this call as "open" relies on the name
    // being remembered for its hash.
    animator->SetBool(Animator::StringToHash("open"), true);
    animator->SetInteger("Stars", 3);
    animator->SetTrigger("Ball In");
    animator->ResetTrigger("Ball In");
    animator->SetTrigger("Win");
    animator->Play("Show");

    EXPECT_THAT(animator->calls(),
                ElementsAre("SetFloat(CompleteLevel, 0.25)", "SetBool(open, true)",
                            "SetInteger(Stars, 3)", "SetTrigger(Ball In)", "ResetTrigger(Ball In)",
                            "SetTrigger(Win)", "Play(Show)"));
    EXPECT_EQ(animator->GetFloat("CompleteLevel"), 0.25f);
    EXPECT_TRUE(animator->GetBool("open"));
    EXPECT_EQ(animator->GetInteger("Stars"), 3);
    // The trigger was set and then reset, so it reads as unset, yet both calls remain in the
    // record.
    EXPECT_FALSE(animator->IsTriggerSet("Ball In"));
    EXPECT_TRUE(animator->IsTriggerSet("Win"));
    // Reading a parameter that was never set gives zero and does not fail.
    EXPECT_EQ(animator->GetFloat("Unknown"), 0.0f);
    EXPECT_EQ(animator->currentStateName(), "Show");
}

TEST_F(AnimatorTest, CrossFadeEntersTheStateAndBlendsForItsDuration) {
    Animator* visitor = WithStates(R"(["Walk", "Idle"])");
    EXPECT_EQ(visitor->currentStateName(), "Walk");  // the first state is the entry

    visitor->CrossFade(Animator::StringToHash("Idle"), 0.1f);

    // The target becomes the current state at once; only the transition flag tells that the blend
    // is still running.
    EXPECT_EQ(visitor->currentStateName(), "Idle");
    EXPECT_TRUE(visitor->IsInTransition());
    // Just longer than the blend of 0.1 seconds, so the transition must have ended.
    Seconds(0.12f);
    EXPECT_FALSE(visitor->IsInTransition());
    EXPECT_THAT(visitor->calls(), ElementsAre("CrossFade(Idle, 0.1)"));

    visitor->CrossFade("Idle", 0.1f);  // already there: no new blend
    EXPECT_FALSE(visitor->IsInTransition());
}

TEST_F(AnimatorTest, AnUnknownStateIsRefusedWhenTheStatesAreKnown) {
    Animator* chest = WithStates(R"(["ChestRotate", {"name": "open", "length": 0.5}])");

    // The misspelt name is not in the list, so the call leaves the entry state in place.
    chest->Play("Opne");
    EXPECT_EQ(chest->currentStateName(), "ChestRotate");

    chest->Play("open");
    Seconds(0.25f);
    const auto info = chest->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("open"));
    // 0.25 seconds into a state 0.5 long is half way; the tolerance leaves room for whole frames.
    EXPECT_NEAR(info.normalizedTime, 0.5f, 0.05f);
}

TEST_F(AnimatorTest, AStatePlayedWhileDisabledIsShownWhenEnabledAndTimeRunsOnlyWhenEnabled) {
    Animator* chest = WithStates(R"(["Idle", "ChestRotate"])");
    chest->setEnabled(false);

    chest->Play("ChestRotate");
    Seconds(0.5f);
    // Half a second passed while disabled and none of it counts, so the state begins at zero once
    // enabled.
    EXPECT_EQ(chest->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);

    chest->setEnabled(true);
    EXPECT_EQ(chest->currentStateName(), "ChestRotate");
    Seconds(0.5f);
    EXPECT_GT(chest->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f);
}

TEST_F(AnimatorTest, DialogAnimatorsOnRealTimeRunWhileTheGameIsFrozen) {
    Animator* dialog = WithStates(R"(["Show"])");
    // Same state as the dialog, and only the update mode differs, so it shows that the scale of
    // zero really stops ordinary animators.
    Animator* level = WithStates(R"(["Show"])");
    dialog->setUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    engine::Time::setTimeScale(0.0f);

    Seconds(0.5f);

    EXPECT_GT(dialog->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f);
    EXPECT_EQ(level->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, LegacyAnimationPlaysANamedClipToItsEnd) {
    auto* hand = Load(R"({"components": [{"type": "Animation", "fields": {
        "playAutomatically": false, "clips": [{"name": "_Hand", "length": 1.0}, "Wave"]}}]})")
                     ->GetComponent<engine::Animation>();
    EXPECT_FALSE(hand->isPlaying());

    // The unknown clip returns false and starts nothing, but the attempt is still recorded, as the
    // list of calls at the end shows.
    EXPECT_FALSE(hand->Play("_Hnad"));
    EXPECT_TRUE(hand->Play("_Hand"));
    EXPECT_TRUE(hand->IsPlaying("_Hand"));
    // Slightly longer than the clip's length of 1.0, after which it stops by itself and does not
    // loop.
    Seconds(1.1f);
    EXPECT_FALSE(hand->isPlaying());
    EXPECT_THAT(hand->clipNames(), ElementsAre("_Hand", "Wave"));
    EXPECT_THAT(hand->calls(), ElementsAre("Play(_Hnad)", "Play(_Hand)"));
}

}  // namespace
