// Waits in the frame loop: game and real clocks, frames, conditions, and where in the frame a
// waiting task resumes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/Delay.h"
#include "platform/async/Task.h"
#include "platform/engine/Time.h"
#include "tests/platform/async/AsyncTestSupport.h"

using namespace engine;
using asynctest::Journal;

namespace {

class DelayTest : public asynctest::AsyncTest {
  protected:
    // A member rather than a local of the test body, because TearDown resets the runtime after the
    // body has ended and before the fixture's members are destroyed.
    std::vector<std::string> log;  // written by probes until the engine is torn down
};

Task<> DelayThenNote(double seconds, DelayClock clock, Journal* journal) {
    co_await Delay(seconds, clock);
    journal->Note("done");
}

TEST_F(DelayTest, GameTimeWaitsFreezeAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    for (const DelayClock clock : {DelayClock::GameTime, DelayClock::RealTime}) {
        const bool game = clock == DelayClock::GameTime;
        SCOPED_TRACE(game ? "game time" : "real time");
        Journal journal;
        // Set in each pass, since the pass before leaves the scale at 1.
        Time::setTimeScale(0.0f);
        Task<> task = DelayThenNote(0.5, clock, &journal);
        Seconds(1.0f);
        // One second passes on the real clock and none on the game clock, so only the 0.5 s
        // real-time wait is over.
        EXPECT_EQ(task.IsCompleted(), !game);

        Time::setTimeScale(1.0f);
        // The game-time wait still needs its full 0.5 s, which it gets now that the scale is 1.
        Seconds(0.5f);
        EXPECT_TRUE(task.IsCompleted());
    }
}

struct FrameCase {
    const char* name;
    float frameSeconds;
    Task<> (*start)(Journal*, std::vector<std::string>*);
    std::int64_t expectedFrame;  // counted from the first Step after the task began
};

// Waits for what `makeWait` gives, then notes the frame it resumed in.
template <auto makeWait>
Task<> WaitThenNote(Journal* journal, std::vector<std::string>* log) {
    co_await makeWait();
    // The journal gives the number of the frame; the shared log gives the place within the frame,
    // between the entries of the probe.
    journal->Note("resumed");
    log->push_back("task.resumed");
}

TEST_F(DelayTest, EachWaitResumesInTheAsyncPhaseOfItsDueFrame) {
    // The expected frame is the first one at which the rounded wait has passed. At 10 ms a frame,
    // 0.0104 s becomes 10 ms and ends on frame 1, while 0.0106 s becomes 11 ms and needs frame 2.
    // A wait of no length still takes one frame. 1/60 has no exact float value, yet a second must
    // end on frame 60, not 61.
    const FrameCase cases[] = {
        {"50 ms at 60 fps", 1 / 60.0f, WaitThenNote<[] { return Delay(0.05); }>, 3},
        {"DelayMs", 1 / 60.0f, WaitThenNote<[] { return DelayMs(50); }>, 3},
        {"1 s at 60 fps ends on the 60th frame", 1 / 60.0f, WaitThenNote<[] { return Delay(1.0); }>,
         60},
        {"rounded down to 10 ms", 0.01f, WaitThenNote<[] { return Delay(0.0104); }>, 1},
        {"rounded up to 11 ms", 0.01f, WaitThenNote<[] { return Delay(0.0106); }>, 2},
        {"zero waits for the next check", 0.01f, WaitThenNote<[] { return Delay(0.0); }>, 1},
        {"NaN waits for the next check", 0.01f, WaitThenNote<[] { return Delay(std::nan("")); }>,
         1},
        {"negative waits for the next check", 0.01f, WaitThenNote<[] { return DelayMs(-5); }>, 1},
        {"real time", 0.01f, WaitThenNote<[] { return Delay(0.03, DelayClock::RealTime); }>, 3},
        {"two frames", 0.01f, WaitThenNote<[] { return DelayFrames(2); }>, 2},
        {"next frame with a token", 0.01f,
         WaitThenNote<[] { return NextFrame(CancellationToken()); }>, 1},
        {"the routine NextFrame", 0.01f, WaitThenNote<[] { return engine::NextFrame(); }>, 1},
        {"the routine WaitForSeconds", 0.01f, WaitThenNote<[] { return WaitForSeconds(0.02f); }>,
         2},
        {"the routine WaitForSecondsRealtime", 0.01f,
         WaitThenNote<[] { return WaitForSecondsRealtime(0.02f); }>, 2},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = Make("probe");
        object->AddComponent<enginetest::Recorder>(&log, "probe");
        Frames(1, c.frameSeconds);  // the probe has started; the frame counter is at 1
        log.clear();
        Journal journal;
        // The runtime is kept across the cases, so the frame number keeps growing and only the
        // difference from here is compared.
        const std::int64_t startFrame = Time::frameCount();

        Task<> task = c.start(&journal, &log);
        // The limit of 200 frames turns a wait that never ends into a failed check instead of a
        // hang.
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) {
            Frames(1, c.frameSeconds);
            // Entries of frames in which the task was still waiting are dropped, so the log ends
            // up holding just the frame of the resume.
            if (!task.IsCompleted()) {
                log.clear();
            }
        }
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(journal.FrameOf("resumed") - startFrame, c.expectedFrame);
        // Within the frame: after Update (phase 5), before LateUpdate (phase 9).
        EXPECT_EQ(enginetest::Only(log, {"Update", "resumed", "LateUpdate"}),
                  (std::vector<std::string>{"probe.Update", "task.resumed", "probe.LateUpdate"}));
        // The probe goes before the next case makes its own; otherwise two probes would write to
        // the log and the expected order would not match.
        DestroyImmediate(*object);
        log.clear();
    }
}

TEST_F(DelayTest, SecondsBecomeWholeMilliseconds) {
    constexpr auto kLongest = std::numeric_limits<std::int64_t>::max();
    // Halves round up: 0.0005 s is 1 ms and 0.0004 s is 0. Negative values and NaN become 0, and
    // values too large are held at the greatest 64-bit number, because converting such a double
    // directly is undefined in C++.
    const struct {
        double seconds;
        std::int64_t ms;
    } cases[] = {
        {1.5, 1500},       {0.0004, 0},       {0.0005, 1},
        {-2.0, 0},         {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), kLongest},
        {1e300, kLongest},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToWholeMilliseconds(c.seconds), c.ms) << c.seconds;
    }
}

Task<> AwaitCondition(std::function<bool()> condition, Journal* journal) {
    // A default token belongs to no source, so only the condition can end this wait.
    co_await WaitUntil(std::move(condition), CancellationToken());
    journal->Note("met");
}

TEST_F(DelayTest, WaitUntilChecksAtOnceThenInEveryAsyncPhase) {
    Journal journal;
    Task<> already = AwaitCondition([] { return true; }, &journal);
    EXPECT_TRUE(already.IsCompleted()) << "a condition that holds does not suspend";

    int calls = 0;
    bool open = false;
    Task<> later = AwaitCondition(
        [&] {
            ++calls;
            return open;
        },
        &journal);
    Frames(3);
    EXPECT_FALSE(later.IsCompleted());
    // One check at the await and three in the frames make four; the condition is not called more
    // often than that.
    EXPECT_EQ(calls, 4) << "once at the await, then once per frame";
    open = true;
    Frames(1);
    EXPECT_TRUE(later.IsSucceeded());

    // The condition throws at its first check, inside the await, so the task has failed before any
    // frame runs. Result then throws the same kind of error.
    Task<> failing =
        AwaitCondition([]() -> bool { throw std::runtime_error("bad condition"); }, &journal);
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

Task<> LoopOnFrames(int passes, Journal* journal) {
    for (int i = 0; i < passes; ++i) {
        // Even a wait of zero frames suspends until a later check, which keeps this loop from
        // spinning.
        co_await DelayFrames(0);
        journal->Note("pass");
    }
}

TEST_F(DelayTest, AWaitBegunWhileWaitsAreCheckedIsFirstCheckedInTheNextFrame) {
    Journal journal;
    // Each resume starts a new wait while the waits are being checked. If that pass also took in
    // new waits, all three steps would land in frame 1.
    Task<> loop = LoopOnFrames(3, &journal);
    Frames(3);
    ASSERT_TRUE(loop.IsCompleted());
    ASSERT_EQ(journal.steps().size(), 3u);
    EXPECT_EQ(journal.steps()[0].frame, 1);
    EXPECT_EQ(journal.steps()[1].frame, 2) << "one pass per frame, not a loop inside one frame";
    EXPECT_EQ(journal.steps()[2].frame, 3);
}

Task<> AtEndOfFrame(std::vector<std::string>* log) {
    co_await WaitForEndOfFrame();
    log->push_back("task.EndOfFrame");
}

TEST_F(DelayTest, TheRoutineEndOfFrameWaitResumesAfterLateUpdate) {
    Make("probe")->AddComponent<enginetest::Recorder>(&log, "probe");
    // Lets the probe start, so that its start-up entries can be cleared before the order is
    // compared.
    Frames(1);
    log.clear();
    Task<> task = AtEndOfFrame(&log);
    Frames(1);
    // This wait resumes in the same frame as the others would, but after LateUpdate instead of
    // between Update and LateUpdate.
    EXPECT_EQ(enginetest::Only(log, {"Update", "LateUpdate", "EndOfFrame"}),
              (std::vector<std::string>{"probe.Update", "probe.LateUpdate", "task.EndOfFrame"}));
}

}  // namespace
