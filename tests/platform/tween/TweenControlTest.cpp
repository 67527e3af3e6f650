/*
 * Checks what steering a tween from outside does to its value, its callbacks and its lifetime. The
 * fixture tests create linear tweens on local floats, advance time in fixed steps and compare the
 * value and the log of callbacks around each operation. They go from single handles to bulk
 * operations by target, by id and over everything. The two handle tests work without the fixture
 * and set up their own managers, to show that a handle may outlive its manager and that nested
 * scopes restore the previous one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TweenTestSupport.h"

namespace engine::tween_test {
namespace {

using TweenControlTest = TweenTest;

// One way of ending a tween, with the value and the callbacks, in order, that it must leave
// behind.
struct StopCase {
    const char* name;
    std::function<void(Tween&)> stop;
    float value;  // a 0 -> 1 tween stopped half way
    Log callbacks;
};

TEST_F(TweenControlTest, KillCompleteAndKillCompletingDifferInValueAndCallbacks) {
    const StopCase cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, 0.5f, {"kill"}},
        {"kill completing", [](Tween& t) { t.Kill(true); }, 1.0f, {"step", "complete", "kill"}},
        {"complete", [](Tween& t) { t.Complete(); }, 1.0f, {"step", "complete", "kill"}},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        float v = 0.0f;
        Tween t = Move(v, 1.0f, 1.0f)
                      .OnStepComplete(Record("step"))
                      .OnComplete(Record("complete"))
                      .OnKill(Record("kill"));
        Step(0.5f);
        log.clear();  // leave out the start
        c.stop(t);
        EXPECT_EQ(v, c.value);
        EXPECT_EQ(log, c.callbacks);
        EXPECT_FALSE(t.IsActive());
        // The tween had half a second left, so one that was still alive would move the value
        // during this step.
        Step(1.0f);
        EXPECT_EQ(v, c.value);
    }
}

TEST_F(TweenControlTest, CompletingATweenThatNeverRanStartsItFirst) {
    float v = 2.0f;
    // Complete skips the 3 s delay but still reads the start value first, which the relative end
    // needs: 2 + 5 = 7.
    Move(v, 5.0f, 1.0f).SetDelay(3.0f).SetRelative().OnStart(Record("start")).Complete();
    EXPECT_EQ(v, 7.0f);
    EXPECT_EQ(log, Log{"start"});
}

TEST_F(TweenControlTest, PauseHoldsThePositionAndPlayContinuesFromIt) {
    float v = 0.0f;
    Tween t = Move(v, 1.0f, 1.0f);
    Step(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Step(0.5f);
    EXPECT_EQ(v, 0.25f);
    t.Play();
    // Time spent paused does not count: 0.25 s before and 0.5 s after the pause give 0.75, for the
    // value and for Elapsed alike.
    Step(0.5f);
    EXPECT_EQ(v, 0.75f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.75f);
}

TEST_F(TweenControlTest, ATweenCreatedPausedWaitsWithoutStarting) {
    float v = 0.0f;
    Tween t = Move(v, 1.0f, 1.0f).OnStart(Record("start")).Pause();
    Step(1.0f);
    EXPECT_TRUE(log.empty());
    // Changed while the tween waits. Starting from here gives 0.5 + (1 - 0.5) * 0.5 = 0.75 after
    // half a second; a start read at creation would give 0.5.
    v = 0.5f;
    t.Play();
    Step(0.5f);
    EXPECT_EQ(v, 0.75f);  // it read its start only now
}

TEST_F(TweenControlTest, RestartReplaysFromTheFirstStartValueWithItsDelay) {
    float v = 0.0f;
    Tween t = Move(v, 1.0f, 1.0f).SetDelay(0.5f).SetAutoKill(false).OnStart(Record("start"));
    Step(2.0f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // auto-kill off: it stays
    t.Restart();
    EXPECT_EQ(v, 0.0f);
    // The delay applies again after a restart: of these 0.75 s the first 0.5 s is waiting, which
    // leaves 0.25 s of movement.
    Step(0.75f);
    EXPECT_EQ(v, 0.25f);
    // With false the delay is skipped, so 0.25 s is enough to reach the same value.
    t.Restart(false);
    Step(0.25f);
    EXPECT_EQ(v, 0.25f);
    // Each restart counts as a new start, so OnStart runs once for the first play and once for
    // each of the two restarts.
    EXPECT_EQ(log, (Log{"start", "start", "start"}));
}

TEST_F(TweenControlTest, RewindPutsTheStartValueBackAndPauses) {
    float v = 3.0f;
    Tween t = Move(v, 4.0f, 1.0f);
    Step(0.5f);
    t.Rewind();
    EXPECT_EQ(v, 3.0f);
    // Rewinding also pauses, so this step changes nothing until Play is called.
    Step(0.5f);
    EXPECT_EQ(v, 3.0f);
    t.Play();
    Step(0.5f);
    EXPECT_EQ(v, 3.5f);
}

// Handles are weak: once the tween is gone, whatever a stored handle is asked is harmless.
TEST_F(TweenControlTest, HandlesToEndedTweensDoNothing) {
    float v = 0.0f;
    Tween t = Move(v, 1.0f, 0.5f).OnComplete(Record("complete"));
    Step(1.0f);
    Step(1.0f);  // the ended tween is gone from the manager now
    // Setters on a dead handle still return a handle, so the chain can go on, but the new callback
    // is never attached or run.
    t.SetLoops(3).OnComplete(Record("again")).Restart();
    t.Complete();
    t.Kill(true);
    Step(1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t);
    EXPECT_EQ(t.Elapsed(), 0.0f);
    EXPECT_EQ(log, Log{"complete"});
    Tween empty;
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
}

TEST(TweenHandleTest, HandlesOutliveTheirManager) {
    // Declared outside the block so that the handle is still there when the manager is destroyed.
    Tween t;
    float v = 0.0f;
    {
        TweenManager manager;
        TweenManagerScope scope(manager);
        t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).OnKill([] {
            ADD_FAILURE() << "no callbacks when the manager goes";
        });
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    // The handle finds no tween any more, so the value stays at 0 instead of jumping to 1.
    t.Complete();
    EXPECT_EQ(v, 0.0f);
}

TEST(TweenHandleTest, ScopesInstallAManagerAndPutThePreviousOneBack) {
    TweenManager outer;
    TweenManager inner;
    // Taken before any scope is opened, so the last check can tell that the initial manager is
    // back.
    TweenManager& processWide = TweenManager::Current();
    {
        TweenManagerScope a(outer);
        {
            TweenManagerScope b(inner);
            EXPECT_EQ(&TweenManager::Current(), &inner);
        }
        EXPECT_EQ(&TweenManager::Current(), &outer);
    }
    EXPECT_EQ(&TweenManager::Current(), &processWide);
}

// Kill(target) is what objects call when they are destroyed ("stop the tweens on the
// object"), and what the ball shop does when the player leaves.
TEST_F(TweenControlTest, OperationsByTargetAndIdReachOnlyTheirTweens) {
    int shop = 0;
    int spot = 0;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // Targets serve as keys here: two tweens share shop, one uses spot, and ids may be text or
    // numbers.
    Tween ta = Move(a, 1.0f, 1.0f).SetTarget(&shop, nullptr).SetId("sale");
    Tween tb = Move(b, 1.0f, 1.0f).SetTarget(&shop, nullptr);
    Tween tc = Move(c, 1.0f, 1.0f).SetTarget(&spot, nullptr).SetId(7);
    Step(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(&shop));
    EXPECT_EQ(Tweens::PauseById("sale"), 1);
    // Undoes the pause with no step in between, so a stays at the 0.5 it had reached.
    EXPECT_EQ(Tweens::PlayById("sale"), 1);
    EXPECT_EQ(Tweens::CompleteById(7), 1);
    EXPECT_EQ(c, 1.0f);
    // Counts the two tweens on shop. The one on spot has already ended through its id.
    EXPECT_EQ(Tweens::Kill(&shop), 2);
    EXPECT_FALSE(Tweens::IsTweening(&shop));
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    EXPECT_EQ(Tweens::KillById(TweenId{}), 0);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenControlTest, KillAllCompletingRunsEveryOnComplete) {
    float a = 0.0f;
    float b = 0.0f;
    Move(a, 1.0f, 1.0f).OnComplete(Record("a"));
    // Still inside its 5 s delay when everything is killed, yet it is taken to its end value and
    // reports completion like the running one.
    Move(b, 2.0f, 1.0f).SetDelay(5.0f).OnComplete(Record("b"));
    EXPECT_EQ(Tweens::KillAll(true), 2);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(log, (Log{"a", "b"}));
}

}  // namespace
}  // namespace engine::tween_test
