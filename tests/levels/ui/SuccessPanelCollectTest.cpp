// The result panel's collect, home, replay and park paths: each opening pays the level's gems
// once through the counter and advances both level numbers together once, whatever is tapped
// after the first collect; the close waits 1.5 s of game time, stands still while time is
// frozen, and does nothing once the panel has closed.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Globe.h"
#include "core/MyEventCenter.h"
#include "core/TagIDs.h"
#include "levels/LevelBehaviour.h"
#include "levels/MyLevelManager.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "tests/levels/ui/SuccessPanelTest.h"

namespace leveltest {
namespace {

using engine::PlayerPrefs;

// Follows a result from the tap to the close. The tap stores the gems and both level numbers and
// locks the buttons; the later close hides the panel, moves the level manager on and reports the
// level as completed. OpenNormal sets up a won level, a test taps, waits, freezes time or closes
// the panel between the two steps, and ExpectOneResult checks that exactly one result was taken.
// The gem count is one that a double payout, 14, cannot be mistaken for.
constexpr int kGems = 7;

class SuccessPanelCollectTest : public SuccessPanelTest {
  protected:
    // Normal level 3 (saved level 5) won with `kGems` gems, its result panel open.
    void OpenNormal(int stars = 3) {
        BuildScene(5, 3);
        PlayerPrefs::SetInt(TagIDs::ObtainGemNumInThisLevel, kGems);
        PlayerPrefs::SetInt(TagIDs::StarsNum, stars);
        // A static that outlives a test; cleared so that a park name found later was set by this
        // one.
        Globe::nextSceneName.clear();
        OpenResult(false);
        Seconds(1.2f);  // the bar has filled, the buttons are up
    }
    // The state after one collect from saved level 5 and normal level 3. A second advance would
    // show as 7 and 5. Call it after the close, since the events and the hidden panel belong to
    // that step.
    void ExpectOneResult() {
        EXPECT_EQ(Gems(), kGems);
        EXPECT_EQ(Normal(), 4);
        EXPECT_EQ(Saved(), 6);
        EXPECT_EQ(LevelEvents("success:5"), 1) << "the completed level, reported once";
        // This event carries the normal number after the advance, so the won level 3 is sent as
        // level_4; a replay does not advance and sends level_3.
        EXPECT_EQ(Progressions("Complete", "level_4"), 1);
        EXPECT_EQ(Sent("Level_up"), 1);
        EXPECT_FALSE(normal->gameObject().activeSelf());
    }
};

TEST_F(SuccessPanelCollectTest, CollectFliesTheGemsInAndClosesIntoTheNextLevelAfterOneAndAHalf) {
    OpenNormal();
    EXPECT_EQ(normal->obtainedGemNum->text(), "+ 7");
    EXPECT_EQ(normal->levelNum->text(), "Level 3");
    normal->nextLevelButton->Click();
    // Paid and advanced at the tap, in one step: a game killed now has its gems and its level.
    EXPECT_EQ(Normal(), 4);
    EXPECT_EQ(Gems(), kGems);
    EXPECT_EQ(Saved(), 6);
    EXPECT_EQ(MyLevelManager::Instance()->LevelNum(), 5) << "the level on screen stays";
    EXPECT_EQ(counter->coinNumText->text(), "0") << "the gems are still in the air";
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "NextLevel 5"));
    EXPECT_EQ(Sent("click_gemlevelcollect"), 1);
    const auto ads = engine::GameAnalyticsSdk::Instance().EventTexts();
    EXPECT_NE(std::find(ads.begin(), ads.end(), "Ad:Show:Interstitial:Tivra:NextLevel"), ads.end());
    // The stored gems are already 7 here, but the counter on screen has to wait for the coins.
    Seconds(0.4f);
    EXPECT_EQ(counter->coinNumText->text(), "0");
    Seconds(0.7f);
    EXPECT_EQ(Gems(), kGems) << "paid once";
    EXPECT_EQ(counter->coinNumText->text(), "7") << "counted from half-way through the flight";
    // The number of flying coins is not the number of gems: 20 fly for 7.
    EXPECT_EQ(counter->coinTweens.size(), 20u);
    EXPECT_TRUE(normal->gameObject().activeSelf());
    // 0.4 + 0.7 left the panel open at 1.1 s; this brings the total to 1.6 s, past the close at
    // 1.5 s.
    Seconds(0.5f);
    ExpectOneResult();
    EXPECT_EQ(MyLevelManager::Instance()->LevelNum(), 6);
    EXPECT_NE(engine::FindObjectOfType<LevelBehaviour>(), nullptr) << "the next level is built";
}

// After the first collect every other way of taking the result is locked, and calling the
// handlers directly (a handler bound in data, a stray ShowBtn) takes nothing either.
struct SecondTap {
    // Shown in failure output through the operator below.
    const char* name;
    std::function<void(SuccessPanel&)> tap;
};

// Found by gtest when it prints a parameter; without it a failing case would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const SecondTap& c) {
    return os << c.name;
}

class SuccessPanelSecondTapTest : public SuccessPanelCollectTest,
                                  public ::testing::WithParamInterface<SecondTap> {};

TEST_P(SuccessPanelSecondTapTest, NeitherPaysNorAdvancesAgain) {
    OpenNormal();
    normal->nextLevelButton->Click();
    EXPECT_FALSE(normal->nextLevelButton->interactable());
    EXPECT_FALSE(normal->playgroundButton->interactable());
    EXPECT_FALSE(normal->replayButton->interactable());
    EXPECT_FALSE(normal->backHomeButton->interactable());
    EXPECT_FALSE(normal->rewardADButtonDouble->interactable());
    // The click cases meet a locked button. The "handlers" case goes round the buttons, so there
    // the panel's own check has to hold.
    GetParam().tap(*normal);
    network->Grant();  // any reward the second tap asked for
    // Long enough for a second close of 1.5 s to fall due as well, had the second tap started one.
    Seconds(3.5f);
    ExpectOneResult();
    EXPECT_FALSE(mainPanel->activeSelf()) << "not taken home";
    EXPECT_NE(Globe::nextSceneName, "AmusementPark");
}

INSTANTIATE_TEST_SUITE_P(
    AfterCollect, SuccessPanelSecondTapTest,
    ::testing::Values(SecondTap{"collect", [](SuccessPanel& p) { p.nextLevelButton->Click(); }},
                      SecondTap{"park", [](SuccessPanel& p) { p.playgroundButton->Click(); }},
                      SecondTap{"x2", [](SuccessPanel& p) { p.rewardADButtonDouble->Click(); }},
                      SecondTap{"home", [](SuccessPanel& p) { p.backHomeButton->Click(); }},
                      SecondTap{"replay", [](SuccessPanel& p) { p.replayButton->Click(); }},
                      SecondTap{"handlers", [](SuccessPanel& p) {
                                    // Called first, so that the handlers after it meet whatever
                                    // ShowBtn brings back.
                                    p.ShowBtn();
                                    p.NextLevel();
                                    p.GoToPlayground();
                                    p.OnAdBtnClick2Multiple();
                                    p.BackHome();
                                    p.Replay();
                                }}));

TEST_F(SuccessPanelCollectTest, AReplayGrantedAfterCollectReplaysNothing) {
    OpenNormal();
    // The replay is asked for first and stays pending; it does not lock the collect button. The
    // grant then arrives after the collect and has to be dropped.
    normal->replayButton->Click();
    normal->nextLevelButton->Click();
    network->Grant();
    Seconds(2.0f);
    ExpectOneResult();
    EXPECT_EQ(LevelEvents("fail:5"), 0);
    EXPECT_EQ(Progressions("Fail", "level_4"), 0);
}

TEST_F(SuccessPanelCollectTest, AGrantedReplayBuildsTheLevelAgainWithoutPayingOrAdvancing) {
    OpenNormal();
    normal->replayButton->Click();
    Seconds(0.5f);
    EXPECT_TRUE(normal->gameObject().activeSelf()) << "nothing before the grant";
    network->Grant();
    // The grant takes effect by the next frame; a replay has no 1.5 s wait.
    Frames(1);
    EXPECT_FALSE(normal->gameObject().activeSelf());
    // The 7 gems of the won level are given up and both numbers stay, while the level is reported
    // as failed under its old number.
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(Saved(), 5);
    EXPECT_EQ(Normal(), 3);
    EXPECT_EQ(LevelEvents("fail:5"), 1);
    EXPECT_EQ(Progressions("Fail", "level_3"), 1);
    EXPECT_EQ(Sent("Ad_complete"), 1);
    EXPECT_NE(engine::FindObjectOfType<LevelBehaviour>(), nullptr);
}

TEST_F(SuccessPanelCollectTest, HomePaysWithoutFlyInAndLandsOnTheHomeScreenWithTheNextLevel) {
    OpenNormal();
    normal->backHomeButton->Click();
    EXPECT_EQ(Gems(), kGems) << "at once, no coins fly";
    EXPECT_EQ(counter->coinTweens.size(), 0u);
    EXPECT_TRUE(mainPanel->activeSelf());
    // No time has passed since the tap: going home closes the panel and moves to the next level at
    // once.
    ExpectOneResult();
    // A collect on the closed panel, with time for its close to fall due, must change none of the
    // numbers.
    normal->nextLevelButton->Click();
    Seconds(2.0f);
    ExpectOneResult();
}

TEST_F(SuccessPanelCollectTest, FrozenTimeHoldsTheClose) {
    OpenNormal();
    normal->nextLevelButton->Click();
    engine::Time::setTimeScale(0.0f);
    // Five seconds of frames, but no game time at scale 0, so the wait does not move.
    Seconds(5.0f);
    EXPECT_TRUE(normal->gameObject().activeSelf());
    EXPECT_EQ(MyLevelManager::Instance()->LevelNum(), 5) << "the next level waits for the close";
    engine::Time::setTimeScale(1.0f);
    // Time froze right after the tap, so the full 1.5 s is still to run from here.
    Seconds(1.6f);
    ExpectOneResult();
}

TEST_F(SuccessPanelCollectTest, ACloseDueAfterThePanelClosedDoesNothing) {
    OpenNormal();
    normal->nextLevelButton->Click();
    // Closes the panel between the two steps, with the payout stored and the delayed close still
    // pending.
    ui->CloseSuccessPanel();
    Seconds(2.0f);
    EXPECT_EQ(Saved(), 6) << "stored with the payout at the tap";
    EXPECT_EQ(MyLevelManager::Instance()->LevelNum(), 5) << "the late close advances nothing";
    // The completion is reported by the delayed close, so without it nothing is sent.
    EXPECT_EQ(LevelEvents("success:5"), 0);

    // Reopened before the earlier close would have fallen due: that close is not this one's.
    OpenResult(false);
    Seconds(0.2f);
    normal->nextLevelButton->Click();
    ui->CloseSuccessPanel();
    OpenResult(false);
    // Runs past the 1.5 s of the dropped close while the new opening is on screen. A wait not tied
    // to its own opening would hide the panel here.
    Seconds(1.6f);
    EXPECT_TRUE(normal->gameObject().activeSelf());
    EXPECT_TRUE(normal->nextLevelButton->interactable());
}

TEST_F(SuccessPanelCollectTest, TheParkButtonClosesFirstThenSwitchesToThePark) {
    BuildScene(9, 6);
    Globe::nextSceneName.clear();
    PlayerPrefs::SetInt(TagIDs::ObtainGemNumInThisLevel, kGems);
    OpenResult(false);
    Seconds(1.6f);
    // The button has reached full size, so the taps below do not fall into its entrance.
    EXPECT_EQ(normal->playgroundButton->transform().localScale().x, 1.0f);
    bool closedAtSwitch = false;
    int switches = 0;
    // The order can be seen only from inside the event: after the wait the panel is closed and the
    // switch done, whichever came first.
    MyEventCenter::AddListener(MyEventType::ClosePlayground, CallBack<>([&] {
                                   ++switches;
                                   closedAtSwitch = !normal->gameObject().activeSelf();
                               }));
    normal->playgroundButton->Click();
    // The first tap locks the panel, so this one must not lead to a second switch or payout.
    normal->playgroundButton->Click();
    Seconds(1.6f);
    EXPECT_EQ(switches, 1);
    EXPECT_TRUE(closedAtSwitch);
    EXPECT_EQ(Globe::nextSceneName, "AmusementPark");
    EXPECT_EQ(Gems(), kGems);
    EXPECT_EQ(Normal(), 7);
    EXPECT_EQ(Saved(), 10);
}

}  // namespace
}  // namespace leveltest
