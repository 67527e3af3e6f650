#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace engine::tween_test {
namespace {

// A sequence whose items log when they start and end, with the sequence time at that
// moment, so that one test can check where everything sits on the timeline.
class SequenceTest : public TweenTest {
  protected:
    Tween Item(const std::string& name, float duration) {
        values.push_back(0.0f);
        float& v = values.back();
        return Move(v, 1.0f, duration)
            .OnStart([this, name] { log.push_back(name + "+"); })
            .OnComplete([this, name] { log.push_back(name + "-"); });
    }
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { log.push_back(name); };
    }
    void Run(bool oneJump, float total) {
        if (oneJump) {
            Step(total);
        } else {
            Step(0.125f, static_cast<int>(total / 0.125f) + 1);
        }
    }
    // a: 0..1, b joins a: 0..0.5, a gap to 1.5, c: 1.5..2, d inserted at 0.25..0.75;
    // callbacks at 1 (appended after a), 1.5 (after the gap), 0.75 (inserted) and 2 (the end).
    Sequence BuildTimeline() {
        Sequence s = Tweens::NewSequence();
        s.Append(Item("a", 1.0f))
            .Join(Item("b", 0.5f))
            .AppendCallback(Mark("@1"))
            .AppendInterval(0.5f)
            .AppendCallback(Mark("@1.5"))
            .Append(Item("c", 0.5f))
            .Insert(0.25f, Item("d", 0.5f))
            .InsertCallback(0.75f, Mark("@0.75"))
            .AppendCallback(Mark("@2"))
            .OnComplete(Mark("done"));
        return s;
    }

    std::deque<float> values;  // stable addresses for the items' properties
};

TEST_F(SequenceTest, ItemsAndCallbacksSitWhereTheyWerePlacedEvenInOneLargeStep) {
    const Log expected{"a+", "b+",   "d+", "b-", "d-", "@0.75", "a-",
                       "@1", "@1.5", "c+", "c-", "@2", "done"};
    for (const bool oneJump : {false, true}) {
        SCOPED_TRACE(oneJump ? "one jump" : "small steps");
        log.clear();
        Sequence s = BuildTimeline();
        EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
        Run(oneJump, 2.0f);
        EXPECT_EQ(log, expected);
    }
}

TEST_F(SequenceTest, ACallbackAtTimeZeroRunsWithTheFirstStepAndOnlyOnce) {
    Sequence s = Tweens::NewSequence();
    s.InsertCallback(0.0f, Mark("at zero")).AppendInterval(1.0f);
    Step(0.125f, 4);
    EXPECT_EQ(log, Log{"at zero"});
}

// The shop's pulse: scale to 1.15, then back to 1. The second step must start from the
// first one's end, even when one frame covers both.
TEST_F(SequenceTest, AFollowingTweenOnTheSamePropertyStartsFromThePreviousEnd) {
    for (const float frame : {0.05f, 2.0f}) {
        float scale = 1.0f;
        std::vector<float> startsSeen;
        Sequence s = Tweens::NewSequence();
        s.Append(Move(scale, 1.15f, 0.5f).OnStart([&] {
             startsSeen.push_back(scale);
         })).Append(Move(scale, 1.0f, 0.5f).OnStart([&] { startsSeen.push_back(scale); }));
        Step(frame, static_cast<int>(1.0f / frame) + 1);
        EXPECT_EQ(startsSeen, (std::vector<float>{1.0f, 1.15f}));
        EXPECT_EQ(scale, 1.0f);
        manager.KillAll();
    }
}

TEST_F(SequenceTest, InsertingPastTheEndLengthensTheSequenceAndPrependShiftsEverything) {
    float a = 0.0f;
    float b = 0.0f;
    Sequence s = Tweens::NewSequence();
    s.Append(Move(a, 1.0f, 1.0f)).Insert(2.0f, Move(b, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    float c = 0.0f;
    s.Prepend(Move(c, 1.0f, 0.5f)).PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(s.Duration(), 3.25f);
    Step(0.5f);
    EXPECT_EQ(c, 0.5f);
    EXPECT_EQ(a, 0.0f);
    Step(0.5f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(a, 0.25f);
}

// The camera fly-over: moves appended with joined lens changes, a return inserted at a
// computed time and a callback inserted right after it.
TEST_F(SequenceTest, CameraFlyOverShape) {
    float x = 0.0f;
    float fov = 60.0f;
    const float moveTime = 1.0f;
    const float stay = 2.0f;
    Sequence s = Tweens::NewSequence();
    s.Append(Move(x, 10.0f, moveTime)).Join(Move(fov, 30.0f, moveTime)).AppendInterval(stay);
    const float back = moveTime + 2 * stay;
    s.Insert(back, Move(x, 0.0f, moveTime))
        .Insert(back, Move(fov, 60.0f, moveTime))
        .InsertCallback(back + moveTime, Mark("player can move"));
    Step(1.0f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(fov, 30.0f);
    Step(3.0f);  // 4 s: still holding, 1 s before the way back
    EXPECT_EQ(x, 10.0f);
    EXPECT_TRUE(log.empty());
    Step(1.5f);
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(fov, 45.0f);
    Step(0.5f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(log, Log{"player can move"});
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, DelayAndRestartLoopsReplayItemsAndCallbacks) {
    float alpha = 0.0f;
    Sequence s = Tweens::NewSequence();
    s.Append(Move(alpha, 1.0f, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback(Mark("hidden"))
        .SetDelay(1.0f)
        .SetLoops(3, LoopType::Restart);
    Step(1.25f);
    EXPECT_EQ(alpha, 0.5f);
    Step(1.0f);  // 0.25 into the second loop: the fade started over
    EXPECT_EQ(alpha, 0.5f);
    EXPECT_EQ(log, Log{"hidden"});
    Step(10.0f);
    EXPECT_EQ(log, (Log{"hidden", "hidden", "hidden"}));
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(SequenceTest, YoyoSequencePlaysItsItemsBackwardWithoutCallbacks) {
    float a = 0.0f;
    float b = 0.0f;
    Sequence s = Tweens::NewSequence();
    s.Append(Move(a, 1.0f, 1.0f))
        .AppendCallback(Mark("between"))
        .Append(Move(b, 1.0f, 1.0f))
        .SetLoops(2, LoopType::Yoyo);
    Step(2.0f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    Step(0.5f);
    EXPECT_EQ(b, 0.5f);
    Step(1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(a, 0.5f);
    Step(0.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(log, Log{"between"});
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ASequenceInsideASequencePlaysOnItsTimeline) {
    float a = 0.0f;
    float b = 0.0f;
    Sequence inner = Tweens::NewSequence();
    inner.Append(Move(a, 1.0f, 1.0f)).AppendCallback(Mark("inner end"));
    Sequence outer = Tweens::NewSequence();
    outer.AppendInterval(0.5f)
        .Append(inner)
        .Append(Move(b, 1.0f, 1.0f))
        .OnComplete(Mark("outer end"));
    Step(1.0f);
    EXPECT_EQ(a, 0.5f);
    Step(2.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(log, (Log{"inner end", "outer end"}));
}

TEST_F(SequenceTest, KillingASequenceKillsItsItemsWithoutTheirCallbacks) {
    float v = 0.0f;
    Tween item = Move(v, 1.0f, 1.0f).OnKill(Mark("item killed")).OnComplete(Mark("item done"));
    Sequence s = Tweens::NewSequence();
    s.Append(item).OnKill(Mark("sequence killed"));
    Step(0.5f);
    s.Kill();
    EXPECT_FALSE(item.IsActive());
    EXPECT_EQ(log, Log{"sequence killed"});
    Step(1.0f);
    EXPECT_EQ(v, 0.5f);
}

// The sequence owns its items' timing: their own control calls do nothing, and operations by
// target reach only tweens that run by themselves.
TEST_F(SequenceTest, ItemsIgnoreTheirOwnControlAndTargetOperations) {
    int transform = 0;  // stands in for the object the steps animate
    float scale = 0.0f;
    float alpha = 0.0f;
    Tween single = Move(alpha, 1.0f, 1.0f).SetTarget(&transform, nullptr);
    Tween step = Move(scale, 1.0f, 1.0f).SetTarget(&transform, nullptr);
    Sequence s = Tweens::NewSequence();
    s.Append(step);
    step.Pause();
    step.Kill();
    EXPECT_EQ(Tweens::Pause(&transform), 1);
    Step(0.5f);
    EXPECT_EQ(scale, 0.5f);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_TRUE(step.IsActive());
    EXPECT_FALSE(single.IsPlaying());
}

TEST_F(SequenceTest, EditingFailsOnceStartedAndForTweensThatCannotJoin) {
    float v = 0.0f;
    Tween started = Move(v, 1.0f, 1.0f);
    Step(0.25f);
    float w = 0.0f;
    Sequence s = Tweens::NewSequence();
    s.Append(started).Append(Move(w, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);  // the started tween was not taken
    Sequence other = Tweens::NewSequence();
    other.Append(s);
    s.Append(other);  // no cycles: `s` already belongs to `other`
    Step(0.25f);
    other.AppendInterval(5.0f);  // too late, it has started
    EXPECT_FLOAT_EQ(other.Duration(), 1.0f);
    TweenManager elsewhere;
    Sequence foreign;
    {
        TweenManagerScope there(elsewhere);
        foreign = Tweens::NewSequence();
    }
    float x = 0.0f;
    foreign.Append(Move(x, 1.0f, 1.0f));  // a tween of another manager stays where it is
    EXPECT_FLOAT_EQ(foreign.Duration(), 0.0f);
    EXPECT_FLOAT_EQ(v, 0.5f);  // the refused tween still runs on its own
}

TEST_F(SequenceTest, SequenceEaseShapesItsWholeTimeline) {
    float v = 0.0f;
    Sequence s = Tweens::NewSequence();
    s.Append(Move(v, 1.0f, 1.0f)).SetEase(Ease::InQuad);
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 0.25f);
}

}  // namespace
}  // namespace engine::tween_test
