// Construction and gem timers: the time that passes while the game is closed (across a real
// restart of the engine with the same store, summer time included), a clock set backwards, a
// timestamp that does not read back, the fixed form it is written in, and the main menu's tip
// keys that the timers leave behind when the park closes.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>

#include "core/TagIDs.h"
#include "park/BackMainSceneButton.h"
#include "park/BuildingCtrl.h"
#include "park/MenuButtonParkTipsCtrl.h"
#include "park/PlayerMoveTips.h"
#include "platform/engine/FakeWallClock.h"
#include "platform/engine/Format.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ScopedWallClock.h"
#include "platform/render/Material.h"
#include "tests/park/ParkTest.h"

namespace parktest {
namespace {

using engine::GameObject;
using engine::LocalDateTime;
using engine::PlayerPrefs;
using std::chrono::seconds;

// Seconds in an hour, used for the sites' build time as well as for the zone offsets of the fake
// clock.
constexpr int kHour = 3600;

// Plays visits to the park under a clock that the test sets. The usual order is to write what the
// last visit saved, move the clock with Away, and open the park again; the timers work out the
// time away when they start.
class TimerTest : public ParkTest {
  protected:
    // The members are built before this body runs, so the clock is already installed when it is
    // set to noon.
    TimerTest() { clock->SetLocal({2024, 6, 1, 12, 0, 0}); }

    // A construction site of 3600 s for the attraction "RollerCoaster".
    void OpenSite() {
        // Runs no frame, so a test can still take a handle to the site before it starts. After a
        // Reopen it has to be called again, because the old pointers belong to the engine that was
        // closed.
        MakeEconomy();
        coaster = MakeAttraction("RollerCoaster");
        site = MakeSite("CoasterSite", coaster, kHour, {0.0f, 0.0f, 0.0f});
    }
    // The state a site leaves behind after a visit that ended with `remaining` seconds.
    void SiteLeftWith(int remaining) {
        // Stamped with the present moment, so a following Away(n) makes the time away exactly n
        // seconds. Both keys must be in the store before OpenSite.
        PlayerPrefs::SetInt("CoasterSiteRemainingTime", remaining);
        PlayerPrefs::SetString("CoasterSiteLastSystemTime",
                               engine::Format::InvariantDateTime(clock->LocalNow()));
    }
    // Moves the wall clock only: no frame runs and no game time passes. A negative number sets the
    // clock back.
    void Away(int secondsAway) { clock->Advance(seconds(secondsAway)); }

    std::shared_ptr<engine::FakeWallClock> clock =
        std::make_shared<engine::FakeWallClock>(0, engine::FakeWallClock::FixedOffset(2 * kHour));
    engine::ScopedWallClock installed{clock};
    GameObject* coaster = nullptr;
    ConstructionCtrl* site = nullptr;
};

TEST_F(TimerTest, ASiteCountsOnWhileTheGameIsClosedAndTheFirstSecondGoesAtOnce) {
    SiteLeftWith(1000);
    Away(400);
    OpenSite();
    Frames(1);  // starts: 1000 - 400, and the first tick at once
    EXPECT_EQ(site->remainingTimeSeconds, 599);
    EXPECT_DOUBLE_EQ(site->secondsDifference, 400.0);
    // The message says that 400 seconds have passed since the system time saved last.
    EXPECT_TRUE(log.contains("距离上次保存的系统时间已过去 400 秒"));
    EXPECT_EQ(Key("CoasterSiteRemainingTime"), 599);
    // 599 / 3600 * 360 = 59.9 degrees: the ring shows the share of the time that is left.
    EXPECT_NEAR(site->fillMaterial()->GetFloat("_Arc2"), 599.0f / kHour * 360.0f, 0.01f);
    Seconds(2.0f);
    EXPECT_EQ(site->remainingTimeSeconds, 597) << "one second per second of game time";
    EXPECT_EQ(PlayerPrefs::GetString("CoasterSiteLastSystemTime"),
              engine::Format::InvariantDateTime(clock->LocalNow()))
        << "stamped at every tick, in the one fixed form";
}

TEST_F(TimerTest, ASiteWhoseTimeRanOutWhileClosedFinishesAtOnce) {
    SiteLeftWith(1000);
    Away(2000);
    OpenSite();
    // 1000 - 2000 leaves less than nothing, so the site finishes while starting and only a handle
    // can be asked about it later.
    engine::Handle<ConstructionCtrl> handle(site);
    Frames(2);
    EXPECT_FALSE(handle) << "the site is gone";
    EXPECT_TRUE(coaster->activeSelf());
    EXPECT_EQ(Key("RollerCoasterIsUnlock"), 1);
    EXPECT_EQ(DesignEvents("Build_park_RollerCoaster"), 1);

    Reopen();
    OpenSite();
    handle = site;
    Frames(2);
    EXPECT_FALSE(handle) << "a finished site never comes back";
    EXPECT_TRUE(coaster->activeSelf());
    // Reopen sets the event counts back, so 0 here means that loading a finished attraction does
    // not report it as built again.
    EXPECT_EQ(DesignEvents("Build_park_RollerCoaster"), 0);
}

TEST_F(TimerTest, ANewSiteStartsAtItsFullTimeWhateverTheRemainingKeyHolds) {
    PlayerPrefs::SetInt("CoasterSiteRemainingTime", 5);  // no timestamp: never run
    OpenSite();
    Frames(1);
    // The missing stamp marks the site as new, so the stored 5 is ignored and the count starts at
    // 3600, less the first tick.
    EXPECT_EQ(site->remainingTimeSeconds, kHour - 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("CoasterSiteLastSystemTime"));
}

TEST_F(TimerTest, TheTimeAwayIsCountedAcrossARestartWithTheSameStore) {
    OpenSite();
    Seconds(10.0f);
    const int left = site->remainingTimeSeconds;
    // Ten seconds of game time and the tick at the start: 3600 - 11 = 3589, give or take one at
    // the edge of a step.
    EXPECT_NEAR(left, kHour - 11, 1);

    // The store and the clock survive this while the site does not, so the new site knows the old
    // one only through its two keys.
    Reopen();
    // 7200 s away are more than the roughly 3589 s that were left.
    Away(2 * kHour);
    OpenSite();
    engine::Handle<ConstructionCtrl> handle(site);
    Frames(2);
    EXPECT_FALSE(handle) << "two hours away finish a one-hour site";
    EXPECT_TRUE(coaster->activeSelf());
}

TEST_F(TimerTest, TheStampIsLocalTimeSoASummerTimeChangeCountsRealSecondsOnly) {
    // One hour ahead of UTC in winter and two in summer, so that the clocks jump during the time
    // away.
    clock->SetZone(engine::FakeWallClock::EuropeanSummerTime(kHour));
    clock->SetLocal({2024, 3, 31, 1, 30, 0});  // half an hour before clocks go forward
    SiteLeftWith(3000);
    Away(1800);  // the wall clock now reads 03:00
    // Makes sure that the jump really lies in between: 01:30 plus 30 minutes reads 03:00 and not
    // 02:00.
    ASSERT_EQ(clock->LocalNow().hour, 3);
    OpenSite();
    Frames(1);
    // Subtracting the two clock readings would give 90 minutes, or 5400 s, and finish a site that
    // has 3000 s left. The real difference leaves 3000 - 1800 - 1 = 1199.
    EXPECT_DOUBLE_EQ(site->secondsDifference, 1800.0);
    EXPECT_EQ(site->remainingTimeSeconds, 3000 - 1800 - 1);
}

TEST_F(TimerTest, AClockSetBackwardsGivesTheTimeBack) {
    SiteLeftWith(1000);
    Away(-600);
    OpenSite();
    Frames(1);
    EXPECT_DOUBLE_EQ(site->secondsDifference, -600.0);
    // A negative time away adds to what is left: 1000 + 600 - 1 = 1599.
    EXPECT_EQ(site->remainingTimeSeconds, 1599);

    Reopen();
    PlayerPrefs::SetInt("CoasterSiteRemainingTime", 3500);
    // The stamp is the one the first half wrote at its last tick, so the site gets about an hour
    // back: 3500 + 3600 - 1 = 7099, nearly twice its full time.
    Away(-kHour);
    OpenSite();
    Frames(1);
    EXPECT_GT(site->remainingTimeSeconds, kHour) << "the remaining time may exceed the total";
    EXPECT_GT(site->fillMaterial()->GetFloat("_Arc2"), 360.0f) << "and the ring follows it";
}

TEST_F(TimerTest, ATimestampThatDoesNotReadBackCountsAsNoTimeAway) {
    // None of these has the month/day/year form with slashes that the timers write; the second has
    // it in outline, but 13 is no month.
    for (const char* stored :
         {"2024-06-01 10:00:00", "13/01/2024 10:00:00", "garbage", "", "01.06.2024 10:00:00"}) {
        SCOPED_TRACE(stored);
        // Gives each case a new engine, so the site of the case before cannot tick on beside the
        // new one.
        Reopen();
        PlayerPrefs::SetInt("CoasterSiteRemainingTime", 1000);
        PlayerPrefs::SetString("CoasterSiteLastSystemTime", stored);
        OpenSite();
        Frames(1);
        // The remaining time is kept even though the stamp is useless: 1000, no time away, and the
        // first tick.
        EXPECT_EQ(site->remainingTimeSeconds, 999);
        EXPECT_EQ(site->secondsDifference, 0.0);
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "counting no time away"));
    }
}

TEST_F(TimerTest, ADayFirstDateIsNeverReadAsAnotherDay) {
    // Written on the 5th of March at noon, read on the 5th of March at 1 pm: the fixed form is
    // month first, so the elapsed time is one hour, not two months.
    clock->SetLocal({2024, 3, 5, 13, 0, 0});
    // More than the hour away, so 5000 - 3600 leaves the site standing and its fields can still be
    // read below.
    PlayerPrefs::SetInt("CoasterSiteRemainingTime", 5000);
    PlayerPrefs::SetString("CoasterSiteLastSystemTime", "03/05/2024 12:00:00");
    OpenSite();
    Frames(1);
    EXPECT_DOUBLE_EQ(site->secondsDifference, 3600.0);
}

// Gem spots under the same clock. The avatar starts 20 units away, so nothing counts as visited
// until a test walks it there.
class GemSpotTest : public TimerTest {
  protected:
    void OpenSpot() {
        MakeEconomy();
        player = MakePlayer({20.0f, 0.0f, 0.0f});
        spot = MakeGemSpot("GemSpot1", 600, 15, {0.0f, 0.0f, 0.0f});
    }
    bool Counted() const {
        // The 1 goes with gem spots; pay spots are listed with 2. The spot must still exist, since
        // its address is part of the entry.
        return PlayerMoveTips::interactiveAreaList().Contains({1, &spot->gameObject()});
    }
    GameObject* player = nullptr;
    DiamondProgress* spot = nullptr;
};

TEST_F(GemSpotTest, ASpotThatRipenedWhileClosedShowsItsGemsAtOnceAndIsCountedHalfASecondLater) {
    PlayerPrefs::SetInt("GemSpot1DiamondRemainingTime", 300);
    PlayerPrefs::SetString("GemSpot1LastSystemTime",
                           engine::Format::InvariantDateTime(clock->LocalNow()));
    // 300 s were left and 900 pass, so the spot ripened long before the park opens again.
    Away(900);
    OpenSpot();
    Frames(1);
    EXPECT_TRUE(spot->IsRipe());
    EXPECT_TRUE(spot->diamond->activeSelf());
    // The gems show in the first frame, but the list and the count that depends on it follow half
    // a second later.
    EXPECT_FALSE(Counted());
    Seconds(0.5f);
    EXPECT_TRUE(Counted());
    EXPECT_EQ(DiamondProgress::needCollectedDiamondsPointNum(), 1);
    EXPECT_FALSE(BackMainSceneButton::allDiamondsHarvested());
}

TEST_F(GemSpotTest, ARipeSpotStaysCountedUntilItIsHarvestedAndWalkedOff) {
    OpenSpot();
    Frames(1);
    EXPECT_EQ(spot->remainingTimeSeconds, 599);
    // The gauge fills up as time passes, the other way round from a site's ring: one of 600
    // seconds gone gives 1 / 600.
    EXPECT_NEAR(spot->fill->fillAmount(), 1.0f / 600.0f, 1e-4f);
    // Runs in steps of 0.1 s to keep ten minutes of game time short.
    Seconds(600.0f, 0.1f);
    ASSERT_TRUE(spot->IsRipe());
    EXPECT_TRUE(Counted()) << "ripening counts at once";

    Walk(player, {0.0f, 0.0f, 0.0f});
    Walk(player, {20.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Counted()) << "walked off without collecting";

    Walk(player, {0.0f, 0.0f, 0.0f});
    // Called directly, without the collect panel, so that the spot's own part of a harvest is
    // tested alone.
    spot->ResetProgress();
    EXPECT_EQ(DesignEvents("Collect_gem"), 1);
    EXPECT_EQ(Key("GemSpot1DiamondRemainingTime"), 600) << "started over";
    Frames(1);
    EXPECT_EQ(Key("GemSpot1DiamondRemainingTime"), 599) << "and the first tick follows at once";
    EXPECT_TRUE(Counted()) << "still counted while the avatar stands on it";
    // Walking off is what takes a harvested spot from the list; walking off a ripe one, as above,
    // leaves it there.
    Walk(player, {20.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Counted());
    EXPECT_EQ(DiamondProgress::needCollectedDiamondsPointNum(), 0);
    EXPECT_TRUE(BackMainSceneButton::allDiamondsHarvested());
}

TEST_F(TimerTest, ClosingTheParkRecordsTheShortestRunningTimerForTheMenuTip) {
    MakeEconomy();
    MakeGemSpot("GemSpotA", 120, 5, {0.0f, 0.0f, 0.0f});
    MakeGemSpot("GemSpotB", 46, 5, {5.0f, 0.0f, 0.0f});
    // Spot C has nothing left to count. If its 0 took part in the search for the shortest time,
    // the result would be 0 and not 45.
    PlayerPrefs::SetInt("GemSpotCDiamondRemainingTime", 0);
    PlayerPrefs::SetString("GemSpotCLastSystemTime",
                           engine::Format::InvariantDateTime(clock->LocalNow()));
    MakeGemSpot("GemSpotC", 60, 5, {10.0f, 0.0f, 0.0f});  // ripe
    Frames(1);
    // Opening the park sets the key to the largest int, so that any running timer is shorter when
    // the park closes.
    EXPECT_EQ(Key(MenuButtonParkTipsCtrl::countdownKey), std::numeric_limits<int>::max());
    EXPECT_EQ(Key(MenuButtonParkTipsCtrl::checkKey), 0);

    Away(300);  // the closing time differs from the opening time
    Reopen();
    // After the first tick A has 119 s left and B has 45, so B's time is the one recorded.
    EXPECT_EQ(Key(MenuButtonParkTipsCtrl::countdownKey), 45);
    EXPECT_EQ(Key(MenuButtonParkTipsCtrl::checkKey), 1);
    // Stamped with the closing time, which the 300 s above set apart from the opening time. This
    // stamp is written with Format::DateTime and not in the fixed form that the timers use for
    // their own.
    EXPECT_EQ(PlayerPrefs::GetString(MenuButtonParkTipsCtrl::lastTimerKey),
              engine::Format::DateTime(clock->LocalNow()));

    // One starting timer is enough to put the keys back; the managers are not needed for it.
    MakeGemSpot("GemSpotA", 120, 5, {0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(Key(MenuButtonParkTipsCtrl::countdownKey), std::numeric_limits<int>::max());
    EXPECT_EQ(Key(MenuButtonParkTipsCtrl::checkKey), 0);
}

TEST_F(TimerTest, TipKeysAreLeftAloneWhileTheTipShowsAfterEveryLevel) {
    // Has to be set before the first timer starts, because starting already touches the keys.
    MenuButtonParkTipsCtrl::setClose(true);
    PlayerPrefs::SetInt(MenuButtonParkTipsCtrl::countdownKey, 77);
    MakeEconomy();
    MakeGemSpot("GemSpotA", 120, 5, {0.0f, 0.0f, 0.0f});
    Frames(1);
    Reopen();
    // Opening would have written the largest int and closing 119, so the 77 shows that neither
    // happened.
    EXPECT_EQ(Key(MenuButtonParkTipsCtrl::countdownKey), 77);
}

}  // namespace
}  // namespace parktest
