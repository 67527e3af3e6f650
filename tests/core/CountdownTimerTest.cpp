/*
 * Checks the countdown service: how many timers it holds, which ones a cancel removes, and how
 * timers react to time scale and scene loads. Tests start timers with callbacks, move engine time
 * with Seconds or Frames, then compare the number of calls with the number of records still held.
 * A record goes when its timer fires or is cancelled, and that frees its slot. Cancelling finds
 * timers by comparing callbacks, not by a handle.
 */
#include "core/CountdownTimer.h"

#include <gtest/gtest.h>

#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineTest.h"

namespace {

struct Panel : engine::Component {
    int done = 0;
    void OnDone() { ++done; }
    // Each call builds a new Action. Cancelling works because two Actions bound to the same object
    // and method compare equal.
    CountdownTimer::Action Callback() { return CountdownTimer::Action::Bind(this, &Panel::OnDone); }
};

class CountdownTimerTest : public enginetest::EngineTest {
  protected:
    Panel* panel = Make("panel")->AddComponent<Panel>();
    CountdownTimer* timers = CountdownTimer::Instance();
};

TEST_F(CountdownTimerTest, TheEleventhTimerIsRefusedUntilOneFires) {
    // The durations run from 1 s to 10 s, so after 1.1 s only the first has fired and exactly one
    // of the ten slots is free.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(timers->StartTimer(1.0f + i, panel->Callback()));
    }
    EXPECT_FALSE(timers->StartTimer(1.0f, panel->Callback()));
    Seconds(1.1f);
    EXPECT_EQ(panel->done, 1);
    EXPECT_TRUE(timers->StartTimer(1.0f, panel->Callback()));
}

TEST_F(CountdownTimerTest, AFiringTimerRemovesOnlyItsOwnRecord) {
    timers->StartTimer(1.0f, panel->Callback());
    timers->StartTimer(3.0f, panel->Callback());
    Seconds(1.5f);
    EXPECT_EQ(panel->done, 1);
    EXPECT_EQ(timers->recordedTimers(), 1) << "the 3 s timer keeps its record";
    // The callback equals that of the timer that already fired. Had firing removed both records,
    // this would find nothing and the 3 s timer would still call the panel.
    timers->CancelTimer(panel->Callback());
    Seconds(3.0f);
    EXPECT_EQ(panel->done, 1) << "and can still be cancelled";
}

TEST_F(CountdownTimerTest, CancelStopsEveryEqualTimerAndOnlyThose) {
    Panel* other = Make("other")->AddComponent<Panel>();
    timers->StartTimer(1.0f, panel->Callback());
    timers->StartTimer(2.0f, panel->Callback());
    timers->StartTimer(1.0f, other->Callback());
    timers->CancelTimer(panel->Callback());
    timers->CancelTimer(CountdownTimer::Action([] {}));  // no record: nothing happens
    // Long enough for the 1 s and 2 s timers alike, so a count of 0 shows that both equal timers
    // were stopped.
    Seconds(3.0f);
    EXPECT_EQ(panel->done, 0);
    EXPECT_EQ(other->done, 1);
    timers->StartTimer(1.0f, panel->Callback());
    timers->StartTimer(1.0f, other->Callback());
    timers->CancelAllTimers();
    Seconds(2.0f);
    // The one call is the earlier one to other. Neither timer started after it may add to the sum.
    EXPECT_EQ(panel->done + other->done, 1);
    EXPECT_EQ(timers->recordedTimers(), 0);
}

TEST_F(CountdownTimerTest, TimeScaleZeroFreezesTimersAndZeroDurationWaitsOneFrame) {
    timers->StartTimer(0.5f, panel->Callback());
    engine::Time::setTimeScale(0.0f);
    // Four times the duration passes with time stopped. The timer keeps its remaining 0.5 s and
    // fires only once the scale is back at 1.
    Seconds(2.0f);
    EXPECT_EQ(panel->done, 0);
    engine::Time::setTimeScale(1.0f);
    Seconds(0.6f);
    EXPECT_EQ(panel->done, 1);
    timers->StartTimer(0.0f, panel->Callback());
    timers->StartTimer(-1.0f, CountdownTimer::Action());  // no callback: expires silently
    // Even a duration of zero or less doesn't fire inside StartTimer. The callback comes with the
    // next frame.
    EXPECT_EQ(panel->done, 1);
    Frames(1);
    EXPECT_EQ(panel->done, 2);
    EXPECT_EQ(timers->recordedTimers(), 0);
}

TEST_F(CountdownTimerTest, TimersSurviveSceneLoadsButSkipDestroyedOwners) {
    runtime->scenes().RegisterScene(
        "Park", [] { return std::vector<std::unique_ptr<engine::GameObject>>{}; });
    int fired = 0;
    // This lambda has no owner, so it fires after the load. The panel belongs to the scene being
    // left, so its callback has a dead owner by then.
    timers->StartTimer(1.0f, CountdownTimer::Action([&] { ++fired; }));
    timers->StartTimer(1.0f, panel->Callback());
    engine::SceneManager::LoadScene("Park");
    Seconds(1.5f);
    EXPECT_EQ(fired, 1) << "the service and its timers survive the load";
    EXPECT_EQ(CountdownTimer::Instance(), timers);
    EXPECT_EQ(timers->recordedTimers(), 0) << "a dead owner's timer expires without calling it";
}

}  // namespace
