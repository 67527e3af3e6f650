#include <gtest/gtest.h>

#include <vector>

#include "TweenTestSupport.h"

namespace engine::tween_test {
namespace {

using TweenCoreTest = TweenTest;

// Mix-ups that must not compile: a float property with an int end value (it would silently
// become a whole-number tween), and a name passed where a target is expected.
struct FloatGetter {
    float operator()() const { return 0.0f; }
};
struct FloatSetter {
    void operator()(float) const {}
};
template <class End>
constexpr bool kTweensFloatWith = requires(FloatGetter g, FloatSetter s, End e) {
    Tweens::To(g, s, e, 1.0f);
};
static_assert(kTweensFloatWith<float>);
static_assert(!kTweensFloatWith<int>);
static_assert(!kTweensFloatWith<double>);
template <class Key>
constexpr bool kKillsBy = requires(Key key) {
    Tweens::Kill(key);
};
static_assert(!kKillsBy<const char (&)[5]>);
static_assert(kKillsBy<int*>);

TEST_F(TweenCoreTest, WithoutAnEaseATweenPlaysOutQuad) {
    float v = 0.0f;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST_F(TweenCoreTest, ATweenFirstMovesInTheNextUpdateAndReadsItsStartThere) {
    float v = 0.0f;
    Move(v, 10.0f, 1.0f);
    v = 4.0f;  // changed after creation, before the first update
    EXPECT_EQ(v, 4.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 7.0f);
}

TEST_F(TweenCoreTest, StartValueIsReadWhenTheDelayHasPassedNotWhenCreated) {
    float v = 0.0f;
    Move(v, 10.0f, 1.0f).SetDelay(1.0f).OnStart(Record("start"));
    Step(0.5f);
    EXPECT_TRUE(log.empty());
    v = 6.0f;     // the property moves during the delay
    Step(0.75f);  // 0.25 s past the delay: the remainder counts
    EXPECT_EQ(log, Log{"start"});
    EXPECT_FLOAT_EQ(v, 7.0f);
}

TEST_F(TweenCoreTest, CompletionSetsTheExactEndBeforeOnCompleteThenKills) {
    // 0.7 + (0.1 - 0.7) * 1 is not 0.1 in float: the end must be written, not interpolated.
    float v = 0.7f;
    float seenAtComplete = 0.0f;
    const float end = 0.1f;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, end, 0.3f)
                  .SetEase(Ease::OutElastic)
                  .OnStart(Record("start"))
                  .OnStepComplete(Record("step"))
                  .OnComplete([&] {
                      seenAtComplete = v;
                      log.push_back("complete");
                  })
                  .OnKill(Record("kill"));
    Step(0.1f, 5);
    EXPECT_EQ(seenAtComplete, end);
    EXPECT_EQ(v, end);
    EXPECT_EQ(log, (Log{"start", "step", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenCoreTest, OnUpdateRunsOnceEveryStepIncludingTheLast) {
    float v = 0.0f;
    int updates = 0;
    Move(v, 1.0f, 1.0f).OnUpdate([&] { ++updates; });
    Step(0.25f, 6);
    EXPECT_EQ(updates, 4);
}

TEST_F(TweenCoreTest, RelativeEndIsAnOffsetFromTheStartValue) {
    float v = 5.0f;
    Move(v, 2.0f, 1.0f).SetRelative();
    Step(1.0f);
    EXPECT_EQ(v, 7.0f);
}

TEST_F(TweenCoreTest, FromJumpsToTheGivenValueAtOnceAndPlaysBackToTheCurrentOne) {
    Vector3 scale = Vector3::one();
    Tweens::To([&] { return scale; }, [&](Vector3 s) { scale = s; }, Vector3::zero(), 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .From();
    EXPECT_EQ(scale, Vector3::zero());  // before any update, and during the delay
    Step(0.5f);
    EXPECT_EQ(scale, Vector3::zero());
    Step(0.5f);
    EXPECT_EQ(scale, (Vector3{0.5f, 0.5f, 0.5f}));
    Step(0.5f);
    EXPECT_EQ(scale, Vector3::one());
}

TEST_F(TweenCoreTest, RelativeFromStartsAtAnOffsetOfTheCurrentValue) {
    float y = 10.0f;
    Move(y, -4.0f, 1.0f).From(true);
    EXPECT_EQ(y, 6.0f);
    Step(1.0f);
    EXPECT_EQ(y, 10.0f);
}

// Counters and balances: every write is a whole number, the nearest one, and the last is
// exact. A sale of 5 balls over 1 s in 0.1 s steps moves one ball at a time.
TEST_F(TweenCoreTest, IntTweensWriteTheNearestWholeNumberEachStep) {
    int balls = 5;
    std::vector<int> written;
    Tweens::To([&] { return balls; },
               [&](int n) {
                   balls = n;
                   written.push_back(n);
               },
               0, 1.0f)
        .SetEase(Ease::Linear);
    Step(0.1f, 11);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), 0);
    for (std::size_t i = 1; i < written.size(); ++i) {
        EXPECT_GE(written[i - 1] - written[i], 0);
        EXPECT_LE(written[i - 1] - written[i], 1);
    }
}

TEST_F(TweenCoreTest, IntTweenRoundsToNearestNotDown) {
    int n = 0;
    Tweens::To([&] { return n; }, [&](int x) { n = x; }, 10, 1.0f).SetEase(Ease::Linear);
    Step(0.375f);  // 3.75
    EXPECT_EQ(n, 4);
    Step(0.25f);  // 6.25
    EXPECT_EQ(n, 6);
}

TEST_F(TweenCoreTest, IntTweenNearTheLimitsSticksInsteadOfOverflowing) {
    int n = 2147483000;
    Tweens::To([&] { return n; }, [&](int x) { n = x; }, 2147483647, 1.0f)
        .SetEase(Ease::OutBack);  // overshoots past the largest int
    Step(0.5f);
    EXPECT_EQ(n, 2147483647);
    Step(0.5f);
    EXPECT_EQ(n, 2147483647);
}

TEST_F(TweenCoreTest, VectorAndColourValuesInterpolateEveryComponent) {
    Vector2 anchored{0, 100};
    Color tint = Color::black();
    Tweens::To([&] { return anchored; }, [&](Vector2 p) { anchored = p; }, Vector2{20, 0}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return tint; }, [&](Color c) { tint = c; }, Color{1, 0.5f, 0, 0}, 1.0f)
        .SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(anchored, (Vector2{10, 50}));
    EXPECT_EQ(tint, (Color{0.5f, 0.25f, 0, 0.5f}));
}

// A fade reads the colour back every step, so it leaves red, green and blue to whoever else
// is changing them.
TEST_F(TweenCoreTest, AlphaTweenChangesOnlyAlpha) {
    Color c{1, 0, 0, 0};
    Tweens::ToAlpha([&] { return c; }, [&](Color x) { c = x; }, 0.8f, 0.3f).SetEase(Ease::Linear);
    Step(0.15f);
    c.g = 1.0f;  // someone else turns it yellow meanwhile
    Step(0.15f);
    EXPECT_EQ(c, (Color{1, 1, 0, 0.8f}));
}

TEST_F(TweenCoreTest, FloatHandsEachStepsValueToItsCallbackAndDelayedCallWaits) {
    std::vector<float> values;
    Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    Tweens::DelayedCall(0.75f, Record("called"));
    Step(0.25f, 3);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(log, Log{"called"});
}

}  // namespace
}  // namespace engine::tween_test
