#include <gtest/gtest.h>

#include <limits>

#include "TweenTestSupport.h"

namespace engine::tween_test {
namespace {

using TweenLoopTest = TweenTest;

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float at;        // seconds after the start, one loop lasting 1 s from 0 to 10
    float expected;  // value there
    bool complete;
};

constexpr LoopCase kLoopCases[] = {
    {"restart, inside the second loop", LoopType::Restart, 3, 1.25f, 2.5f, false},
    {"restart, all done", LoopType::Restart, 3, 5.0f, 10.0f, true},
    {"yoyo, on the way back", LoopType::Yoyo, 2, 1.25f, 7.5f, false},
    {"yoyo, two loops end at the start", LoopType::Yoyo, 2, 2.0f, 0.0f, true},
    {"yoyo, three loops end at the end", LoopType::Yoyo, 3, 3.0f, 10.0f, true},
    {"incremental, third loop", LoopType::Incremental, 3, 2.5f, 25.0f, false},
    {"incremental, all done", LoopType::Incremental, 3, 3.0f, 30.0f, true},
    {"endless restart never ends", LoopType::Restart, -1, 100.25f, 2.5f, false},
    {"endless yoyo never ends", LoopType::Yoyo, -1, 101.25f, 7.5f, false},
};

TEST_F(TweenLoopTest, ValueAndCompletionByLoopTypeInSmallStepsAndOneJump) {
    for (const LoopCase& c : kLoopCases) {
        SCOPED_TRACE(c.name);
        for (const bool oneJump : {false, true}) {
            float v = 0.0f;
            int completions = 0;
            Move(v, 10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
            if (oneJump) {
                Step(c.at);
            } else {
                Step(0.125f, static_cast<int>(c.at / 0.125f));
                Step(c.at - 0.125f * static_cast<int>(c.at / 0.125f));
            }
            EXPECT_NEAR(v, c.expected, 1e-4f);
            EXPECT_EQ(completions, c.complete ? 1 : 0);
            manager.KillAll();
        }
    }
}

// Every loop that ends reports itself, also when one large step passes several, and each
// sees its own exact end value.
TEST_F(TweenLoopTest, StepCompleteRunsOncePerLoopWithThatLoopsEndValue) {
    float v = 0.0f;
    std::vector<float> atStepEnd;
    Move(v, 1.0f, 0.5f).SetLoops(4, LoopType::Incremental).OnStepComplete([&] {
        atStepEnd.push_back(v);
    });
    Step(1.25f);
    EXPECT_EQ(atStepEnd, (std::vector<float>{1.0f, 2.0f}));
    Step(10.0f);
    EXPECT_EQ(atStepEnd, (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
}

TEST_F(TweenLoopTest, InAYoyoEachDirectionIsOneLoop) {
    float scale = 1.0f;
    Tween t = Move(scale, 1.15f, 0.12f).SetLoops(2, LoopType::Yoyo).OnStepComplete(Record("step"));
    Step(0.12f);
    EXPECT_EQ(scale, 1.15f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    Step(0.12f);
    EXPECT_EQ(scale, 1.0f);
    EXPECT_EQ(log, (Log{"step", "step"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLoopTest, LoopsDoNotRepeatTheDelay) {
    float v = 0.0f;
    Move(v, 1.0f, 1.0f).SetDelay(1.0f).SetLoops(2).OnStart(Record("start"));
    Step(2.5f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_EQ(log, Log{"start"});
}

TEST_F(TweenLoopTest, EndlessTweenReportsInfiniteDurationAndKeepsCounting) {
    float v = 0.0f;
    Tween t = Move(v, 1.0f, 2.0f).SetLoops(-1, LoopType::Yoyo);
    Step(0.5f, 20);
    EXPECT_EQ(t.CompletedLoops(), 5);
    EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(t.Duration(false), 2.0f);
    EXPECT_TRUE(t.IsPlaying());
}

// An endless tween has no last loop: completing it finishes the loop it is in, so the
// wobble stops on a loop boundary rather than anywhere.
TEST_F(TweenLoopTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    float angle = 0.0f;
    Tween t = Move(angle, 6.0f, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete(Record("done"));
    Step(0.375f);  // half way back in the second loop
    t.Kill(true);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(log, Log{"done"});
}

TEST_F(TweenLoopTest, EndlessLoopOfNoLengthAdvancesOneLoopPerUpdate) {
    float v = 0.0f;
    Tween t = Move(v, 1.0f, 0.0f).SetLoops(-1);
    Step(1.0f, 3);
    EXPECT_EQ(t.CompletedLoops(), 3);
    EXPECT_EQ(v, 1.0f);
}

// A long frame over loops of a millisecond must not freeze the game: the surplus loops pass
// without their step callbacks, the count and the yoyo direction stay right.
TEST_F(TweenLoopTest, AHugeStepOverTinyLoopsIsCappedButCountsEveryLoop) {
    float v = 0.0f;
    int steps = 0;
    Tween t = Move(v, 1.0f, 0.001f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Step(10.0005f);
    EXPECT_NEAR(static_cast<double>(t.CompletedLoops()), 10000.0, 1.0);
    EXPECT_LE(steps, 1001);
    const bool backward = t.CompletedLoops() % 2 == 1;
    EXPECT_NEAR(v, backward ? 1.0f - 1000.0f * t.Elapsed(false) : 1000.0f * t.Elapsed(false),
                1e-3f);
}

}  // namespace
}  // namespace engine::tween_test
