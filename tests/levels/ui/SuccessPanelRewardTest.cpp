// The result panel's rewarded multipliers: x2 on a three-star normal level (collect first, then
// twice the gems when the reward is granted) and x5 on a bonus level; a reward never granted
// pays nothing more, one granted late still pays what its ad was watched for but closes and
// advances nothing.
#include <gtest/gtest.h>

#include "core/TagIDs.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "tests/levels/ui/SuccessPanelTest.h"

namespace leveltest {
namespace {

using engine::PlayerPrefs;

constexpr int kGems = 6;

class SuccessPanelRewardTest : public SuccessPanelTest {
  protected:
    // Normal level 3 (saved 5), or the bonus level of saved level 6, won with `kGems` gems.
    void Open(bool gemPanel, int stars = 3) {
        BuildScene(gemPanel ? 6 : 5, 3);
        PlayerPrefs::SetInt(TagIDs::ObtainGemNumInThisLevel, kGems);
        PlayerPrefs::SetInt(TagIDs::StarsNum, stars);
        OpenResult(gemPanel);
        Seconds(1.2f);
    }
    static float Scale(const engine::Button* button) { return button->transform().localScale().x; }
};

// Before the panel first closes the offer looks as the scene has it: hidden and locked.
TEST_F(SuccessPanelRewardTest, TheDoubleOfferShowsOnlyForThreeStars) {
    Open(false, 2);
    EXPECT_FALSE(normal->rewardADButtonDouble->interactable());
    EXPECT_EQ(Scale(normal->rewardADButtonDouble.get()), 0.0f);
    normal->Close();

    PlayerPrefs::SetInt(TagIDs::StarsNum, 3);
    OpenResult(false);
    Seconds(0.7f);
    EXPECT_TRUE(normal->rewardADButtonDouble->interactable());
    EXPECT_NEAR(Scale(normal->rewardADButtonDouble.get()), 1.0f, 0.01f) << "its pulse runs";
}

TEST_F(SuccessPanelRewardTest, AWatchedDoublePaysTheGemsThreeTimesOverWithOneAdvance) {
    Open(false);
    normal->rewardADButtonDouble->Click();
    engine::Time::setTimeScale(0.0f);  // the ad holds the game
    Seconds(3.0f);
    EXPECT_TRUE(normal->gameObject().activeSelf());
    engine::Time::setTimeScale(1.0f);
    network->Grant();
    Seconds(2.0f);
    EXPECT_EQ(Gems(), 3 * kGems);
    EXPECT_EQ(Normal(), 4);
    EXPECT_EQ(Saved(), 6);
    EXPECT_EQ(LevelEvents("success:5"), 1);
    EXPECT_EQ(Sent("Ad_complete"), 1);
    EXPECT_FALSE(normal->gameObject().activeSelf());
}

TEST_F(SuccessPanelRewardTest, ADoubleNeverGrantedStillCollectsAndCloses) {
    Open(false);
    normal->rewardADButtonDouble->Click();
    Seconds(3.0f);
    EXPECT_EQ(Gems(), kGems);
    EXPECT_EQ(Saved(), 6);
    EXPECT_FALSE(normal->gameObject().activeSelf());
}

TEST_F(SuccessPanelRewardTest, ADoubleGrantedAfterThePanelClosedPaysButLeavesTheNextResultAlone) {
    Open(false);
    normal->rewardADButtonDouble->Click();
    Seconds(2.0f);
    ASSERT_FALSE(normal->gameObject().activeSelf());
    // The next level is won before the grant comes in.
    PlayerPrefs::SetInt(TagIDs::ObtainGemNumInThisLevel, 100);
    OpenResult(true);
    network->Grant();
    Seconds(2.0f);
    EXPECT_EQ(Gems(), kGems + 2 * kGems) << "the doubled gems of the level it was offered on";
    EXPECT_TRUE(bonus->gameObject().activeSelf()) << "the next result is not closed";
    EXPECT_EQ(Saved(), 6);
    network->Grant();  // a repeated grant of the same reward
    Seconds(1.0f);
    EXPECT_EQ(Gems(), 3 * kGems);
}

TEST_F(SuccessPanelRewardTest, TheBonusNextButtonComesUpOnlyAfterThreeSeconds) {
    Open(true);
    EXPECT_EQ(bonus->levelNum->text(), "Bonus Level");
    Seconds(1.5f);
    EXPECT_EQ(Scale(bonus->nextLevelButton.get()), 0.0f);
    Seconds(1.0f);
    EXPECT_EQ(Scale(bonus->nextLevelButton.get()), 1.0f);
}

TEST_F(SuccessPanelRewardTest, AWatchedQuintuplePaysFiveTimesAndClosesOneAndAHalfLater) {
    Open(true);
    bonus->rewardADButton->Click();
    network->Grant();
    Frames(1);
    EXPECT_FALSE(bonus->nextLevelButton->interactable());
    EXPECT_FALSE(bonus->rewardADButton->interactable()) << "no second x5 while it shrinks";
    Seconds(1.0f);
    EXPECT_EQ(Gems(), 5 * kGems);
    EXPECT_TRUE(bonus->gameObject().activeSelf());
    Seconds(0.6f);
    EXPECT_FALSE(bonus->gameObject().activeSelf());
    EXPECT_EQ(Normal(), 3) << "a bonus level keeps the normal number";
    EXPECT_EQ(Saved(), 7);
    EXPECT_EQ(LevelEvents("success:6"), 1);
    bonus->NextLevel();
    Seconds(2.0f);
    EXPECT_EQ(Gems(), 5 * kGems);
}

TEST_F(SuccessPanelRewardTest, AQuintupleNeverGrantedPaysNothing) {
    Open(true);
    bonus->rewardADButton->Click();
    Seconds(5.0f);
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(bonus->gameObject().activeSelf());
    bonus->nextLevelButton->Click();
    Seconds(2.0f);
    EXPECT_EQ(Gems(), kGems);
    EXPECT_EQ(Saved(), 7);
}

}  // namespace
}  // namespace leveltest
