// The park's pop-up panels: the time-left text and gauge of a site and a ripening spot, the
// hand-over from the fast-collect panel to the collect panel, the collect that pays one harvest
// exactly once (free or doubled), the panel's hide that cancels only its own timer, and the ad
// shortcuts, also when their site or spot is gone before the reward arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ThreadedCallbackManager.h"
#include "core/CountdownTimer.h"
#include "core/TagIDs.h"
#include "levels/ui/CoinTweenPanel.h"
#include "park/PlayerMoveTips.h"
#include "park/TouchManager.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/FakeWallClock.h"
#include "platform/engine/Format.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ScopedWallClock.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/ui/Button.h"
#include "tests/ads/AdsTest.h"
#include "tests/park/ParkTest.h"

namespace parktest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

// Far enough from both places below that walking here leaves whichever trigger the avatar was in.
constexpr Vector3 kAway{30.0f, 0.0f, 0.0f};
constexpr Vector3 kSite{0.0f, 0.0f, 0.0f};
// 8 units from the site, so the avatar never touches both triggers and only one of them can ask
// for a panel.
constexpr Vector3 kSpot{8.0f, 0.0f, 0.0f};

TEST(PopPanelTextTest, SecondsReadAsHoursMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 3725 = 1 * 3600 + 2 * 60 + 5. The last case shows that hours do not wrap into days: 360000 /
    // 3600 = 100, and the two digits are a minimum width.
    for (const Case c : {Case{3725, "01h 02m 05s"}, Case{0, "00h 00m 00s"}, Case{59, "00h 00m 59s"},
                         Case{3600, "01h 00m 00s"}, Case{360000, "100h 00m 00s"}}) {
        EXPECT_EQ(PopPanel::ConvertSecondsToHMS(c.seconds), c.text) << c.seconds;
    }
}

// One site of 4000 s and one gem spot of 600 s and 15 gems, with the panels and a fake ad network.
// Tests write saved times into the store before they open the park, because the timers read them
// when they start.
class PopPanelTest : public ParkTest {
  protected:
    // The managers and panels come first, then the ad network and the callback queue, and the site
    // and the spot last, so what they call on is there when the two frames start them.
    void Open() {
        MakeEconomy();
        MakePanels();
        engine::GameAnalyticsSdk::Instance().FireRemoteConfigsUpdated();
        network = Make("Ads")->AddComponent<adstest::FakeNetworkManager>();
        Make("Queue")->AddComponent<ThreadedCallbackManager>();
        player = MakePlayer(kAway);
        coaster = MakeAttraction("RollerCoaster");
        site = MakeSite("CoasterSite", coaster, 4000, kSite);
        spot = MakeGemSpot("GemSpot1", 600, 15, kSpot);
        Frames(2);
    }
    // The gem spot's gems ripen (stored as ripe, then the park reopened).
    void OpenWithRipeSpot() {
        // Zero seconds left and a stamp of this very moment: the spot is ripe from its saved time
        // alone, with no time away involved. Both keys begin with the spot's name.
        PlayerPrefs::SetInt("GemSpot1DiamondRemainingTime", 0);
        PlayerPrefs::SetString("GemSpot1LastSystemTime",
                               engine::Format::InvariantDateTime(clock->LocalNow()));
        Open();
    }
    // A panel stays active while it fades out, so this turns false only when the fade has ended.
    bool Shown(const engine::Handle<PopPanel>& panel) const {
        return panel->gameObject().activeSelf();
    }
    // Raises the click event directly, without a pointer position or a hit test.
    void Tap(const engine::Handle<engine::Button>& button) { button->onClick().Invoke(); }

    // A fixed starting moment keeps the saved stamps independent of the machine's clock.
    std::shared_ptr<engine::FakeWallClock> clock =
        std::make_shared<engine::FakeWallClock>(1717236000000);
    // Declared after the clock because members are built in order: the clock has to exist before
    // it is installed.
    engine::ScopedWallClock installed{clock};
    adstest::FakeNetworkManager* network = nullptr;
    GameObject* player = nullptr;
    GameObject* coaster = nullptr;
    ConstructionCtrl* site = nullptr;
    DiamondProgress* spot = nullptr;
};

TEST_F(PopPanelTest, StandingOnASiteShowsTheTimeLeftCountingDown) {
    // One second more than the text below expects: the first tick comes as soon as the site
    // starts, so 3726 shows as 3725.
    PlayerPrefs::SetInt("CoasterSiteRemainingTime", 3726);
    PlayerPrefs::SetString("CoasterSiteLastSystemTime",
                           engine::Format::InvariantDateTime(clock->LocalNow()));
    Open();
    Walk(player, kSite);
    ASSERT_TRUE(Shown(panels->fastBuildPanel));
    EXPECT_EQ(panels->fastBuildPanel->timerText->text(), "01h 02m 05s");
    // The gauge holds the share of time left: 3725 / 4000 = 0.931.
    EXPECT_NEAR(panels->fastBuildPanel->timerFill->fillAmount(), 3725.0f / 4000.0f, 1e-4f);
    EXPECT_EQ(panels->fastBuildPanel->constructionCtrl, site);
    Seconds(1.0f);
    EXPECT_EQ(panels->fastBuildPanel->timerText->text(), "01h 02m 04s");

    Walk(player, kAway);
    // Longer than the 0.1 s that the fade takes.
    Seconds(0.2f);
    EXPECT_FALSE(Shown(panels->fastBuildPanel));
    const std::string shown = panels->fastBuildPanel->timerText->text();
    // The site itself keeps ticking during these two seconds; only the hidden panel stops
    // following it.
    Seconds(2.0f);
    EXPECT_EQ(panels->fastBuildPanel->timerText->text(), shown) << "no refresh once hidden";
    EXPECT_TRUE(TouchManager::Instance()->playerCanMove);
}

TEST_F(PopPanelTest, TheFastCollectCountdownHandsOverToTheCollectPanel) {
    // Of the 4 s the first goes at once, and the other three pass within the 3.5 s below while the
    // avatar stands on the spot.
    PlayerPrefs::SetInt("GemSpot1DiamondRemainingTime", 4);
    PlayerPrefs::SetString("GemSpot1LastSystemTime",
                           engine::Format::InvariantDateTime(clock->LocalNow()));
    Open();
    Walk(player, kSpot);
    ASSERT_TRUE(Shown(panels->fastCollectGemPanel));
    EXPECT_EQ(panels->fastCollectGemPanel->gemNumText->text(), "+15");
    Seconds(3.5f);
    EXPECT_FALSE(Shown(panels->fastCollectGemPanel));
    ASSERT_TRUE(Shown(panels->collectGemPanel));
    EXPECT_EQ(panels->collectGemPanel->gemNumText->text(), "+15");
    // The collect panel has to be given the same spot, since collecting resets the spot that the
    // panel points to.
    EXPECT_EQ(panels->collectGemPanel->diamondProgress, spot);
}

TEST_F(PopPanelTest, AFreeCollectPaysTheGemsHalfASecondInAndStartsTheSpotOver) {
    PlayerPrefs::SetInt(TagIDs::SavedGemNum, 5);
    OpenWithRipeSpot();
    Walk(player, kSpot);
    ASSERT_TRUE(Shown(panels->collectGemPanel));
    EXPECT_EQ(panels->collectGemPanel->button_CollectGem->transform().localScale().x, 0.0f)
        << "the free collect grows in a moment later";
    // Covers both the wait before the button appears and its growth to full size.
    Seconds(1.6f);
    EXPECT_NEAR(panels->collectGemPanel->button_CollectGem->transform().localScale().x, 1.0f,
                1e-4f);

    Tap(panels->collectGemPanel->button_CollectGem);
    // The spot starts over with the tap itself, before the gems are paid. From then on it no
    // longer offers this harvest a second time.
    EXPECT_FALSE(spot->IsRipe()) << "started over";
    EXPECT_EQ(DesignEvents("Collect_gem"), 1);
    // 0.45 s and then 0.1 s more enclose the payment at half a second: 5 gems before it, 5 + 15 =
    // 20 after it.
    Seconds(0.45f);
    EXPECT_EQ(Gems(), 5) << "not yet";
    EXPECT_TRUE(Shown(panels->collectGemPanel));
    Seconds(0.1f);
    EXPECT_EQ(Gems(), 20);
    EXPECT_EQ(gems->DiamondNum(), 20);
    Seconds(0.2f);
    EXPECT_FALSE(Shown(panels->collectGemPanel));
}

TEST_F(PopPanelTest, OneHarvestPaysOnceWhicheverButtonsAreTapped) {
    struct Case {
        const char* taps;  // f: free, d: double (then the ad is granted)
        int gems;
    };
    // The first tap decides: a free collect pays 15 and a doubled one 2 * 15 = 30, whatever is
    // tapped next.
    for (const Case c : {Case{"ff", 15}, Case{"fd", 15}, Case{"df", 30}, Case{"dd", 30}}) {
        SCOPED_TRACE(c.taps);
        UseShippedAssets();  // a fresh store each time
        // Shared values outlive the engine, so without this the gems and events of one case would
        // count in the next.
        ResetShared();
        OpenWithRipeSpot();
        Walk(player, kSpot);
        Seconds(1.6f);
        for (const char* t = c.taps; *t; ++t) {
            Tap(*t == 'f' ? panels->collectGemPanel->button_CollectGem
                          : panels->collectGemPanel->adButton_DoubleGem);
            // Called after a free tap too, when no ad was asked for; that must not pay anything.
            network->Grant();
            Frames(1);
        }
        Seconds(1.0f);
        EXPECT_EQ(Gems(), c.gems);
        // A doubled harvest is reported once as well, because the event counts harvests and not
        // gems.
        EXPECT_EQ(DesignEvents("Collect_gem"), 1);
        EXPECT_FALSE(panels->collectGemPanel->button_CollectGem->interactable());
    }
}

TEST_F(PopPanelTest, ALateDoubleRewardNeverPaysAHarvestThatWasCollectedMeanwhile) {
    OpenWithRipeSpot();
    Walk(player, kSpot);
    Seconds(1.6f);
    Tap(panels->collectGemPanel->adButton_DoubleGem);  // the ad is still showing ...
    Walk(player, kAway);
    Walk(player, kSpot);  // ... the panel shows again and the free collect is taken
    Seconds(1.6f);
    // Showing the panel again enables the free button although the first ad is still open. Without
    // this the rest of the test would prove nothing.
    ASSERT_TRUE(panels->collectGemPanel->button_CollectGem->interactable()) << "shown again";
    Tap(panels->collectGemPanel->button_CollectGem);
    network->Grant();  // the first ad's reward arrives at last
    Seconds(1.0f);
    // One plain harvest. A late reward that still paid would bring the sum above 15.
    EXPECT_EQ(Gems(), 15);
    EXPECT_EQ(DesignEvents("Collect_gem"), 1);
}

TEST_F(PopPanelTest, SteppingBackOnWhileThePanelFadesOutShowsItAgain) {
    OpenWithRipeSpot();
    Walk(player, kSpot);
    Walk(player, kAway);  // the hide's fade takes 0.1 s ...
    Walk(player, kSpot);  // ... and the avatar is back before it ends
    // Well past the 0.1 s of the first fade, whose end must not switch off the panel that was
    // shown again meanwhile.
    Seconds(0.5f);
    EXPECT_TRUE(Shown(panels->collectGemPanel));
}

TEST_F(PopPanelTest, HidingTheCollectPanelCancelsOnlyItsOwnTimer) {
    OpenWithRipeSpot();
    int fired = 0;
    // Started on the same shared timer object that the panel uses, so clearing the whole object on
    // hiding would lose this one as well. The counter is captured by reference and lives until the
    // test ends.
    CountdownTimer::Instance()->StartTimer(0.8f, CountdownTimer::Action([&] { ++fired; }));
    Walk(player, kSpot);
    Walk(player, kAway);  // hides the collect panel within its first second
    // Passes both the 0.8 s of this timer and the second after which the panel's button would have
    // appeared.
    Seconds(1.5f);
    EXPECT_EQ(fired, 1) << "another object's timer still fires";
    EXPECT_EQ(panels->collectGemPanel->button_CollectGem->transform().localScale().x, 0.0f)
        << "the panel's own button timer was cancelled";
}

TEST_F(PopPanelTest, TheFastCollectAdMakesTheGemsCollectableNow) {
    Open();
    Walk(player, kSpot);
    Tap(panels->fastCollectGemPanel->adButton_FastCollectGem);
    network->Grant();
    Seconds(0.3f);
    EXPECT_FALSE(Shown(panels->fastCollectGemPanel));
    ASSERT_TRUE(Shown(panels->collectGemPanel));
    // The ad lets the panel collect without touching the spot, so the collect below has to pay
    // although the spot is not ripe.
    EXPECT_FALSE(spot->IsRipe()) << "the spot's own timer is not changed";
    Seconds(1.6f);
    Tap(panels->collectGemPanel->button_CollectGem);
    Seconds(0.6f);
    EXPECT_EQ(Gems(), 15);
}

TEST_F(PopPanelTest, TheFastBuildAdFinishesTheSiteAtOnce) {
    Open();
    Walk(player, kSite);
    Tap(panels->fastBuildPanel->adButton_FastBuild);
    EXPECT_EQ(BaseAdsManager::rewardType.load(), BaseAdsManager::RewardType::Park_GetGem);
    // Taken before the reward, because the site removes itself and only a handle can tell that
    // afterwards.
    engine::Handle<ConstructionCtrl> handle(site);
    network->Grant();
    Frames(2);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(coaster->activeSelf());
    EXPECT_EQ(DesignEvents("Build_park_RollerCoaster"), 1);
    Seconds(0.2f);
    EXPECT_FALSE(Shown(panels->fastBuildPanel));
}

TEST_F(PopPanelTest, ASiteFinishedByTheAdKeepsItsTimeLeftForTheMenuTip) {
    Open();
    Walk(player, kSite);
    Tap(panels->fastBuildPanel->adButton_FastBuild);
    network->Grant();
    // Read before the frames in which the site is removed; the pointer must not be used after
    // them.
    const int left = site->remainingTimeSeconds;
    Frames(2);
    ASSERT_GT(left, 0);
    EXPECT_EQ(Key("CoasterSiteRemainingTime"), left) << "the saved time stays positive";
    // The key holds the time of the site that has gone, although the gem spot started with only
    // 600 s. Its spelling is part of the saved data, so it has to stay as it is.
    EXPECT_EQ(Key("minNeedCountdowmTimer"), left) << "and the tip counts it as still running";
    EXPECT_EQ(Key("needCheckData"), 1);
}

TEST_F(PopPanelTest, AFastBuildRewardForASiteThatIsGoneDoesNothing) {
    Open();
    Walk(player, kSite);
    Tap(panels->fastBuildPanel->adButton_FastBuild);
    // Finishes the site behind the open ad. After the next frame the pointer is no longer valid,
    // so the checks below use only event counts.
    site->UnlockBuilding();  // the timer finishes the site while the ad shows
    Frames(1);
    ASSERT_EQ(DesignEvents("Build_park_RollerCoaster"), 1);
    network->Grant();
    Frames(2);
    EXPECT_EQ(DesignEvents("Build_park_RollerCoaster"), 1);
    const auto events = engine::GameAnalyticsSdk::Instance().EventTexts();
    // A reward without a site is not even reported as a watched ad.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Ad:Show:RewardedVideo:Tivra:WatchADAddGem"),
              0);
}

TEST_F(PopPanelTest, ASiteFinishingByItsTimerElsewhereShowsThePanelAndHidesItAtOnce) {
    PlayerPrefs::SetInt("CoasterSiteRemainingTime", 2);
    PlayerPrefs::SetString("CoasterSiteLastSystemTime",
                           engine::Format::InvariantDateTime(clock->LocalNow()));
    Open();
    // The first of the two seconds goes at once and the second one second later, so the site has
    // finished by 1.5 s while the avatar is still far away.
    Seconds(1.5f);
    EXPECT_TRUE(coaster->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(Shown(panels->fastBuildPanel));
    // Showing the panel must not leave the avatar locked in place when nobody stands on the site.
    EXPECT_TRUE(TouchManager::Instance()->playerCanMove);
}

}  // namespace
}  // namespace parktest
