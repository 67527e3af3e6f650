/*
 * Covers what can disturb a tween while it runs: its target is destroyed, a callback or setter
 * throws, or a callback creates, kills, restarts or replaces tweens or even calls the manager's
 * update again. Each test advances the manager by known amounts and then looks at the value, the
 * callback log, the collected errors or the number of active tweens. The remaining tests fix the
 * timing rules: scaled against unscaled time, and the order in which two tweens write the same
 * property.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/engine/Object.h"

namespace engine::tween_test {
namespace {

// A destroyable object with a tweened property, freed for real so that the sanitizers catch
// any later access.
class Sprite : public Object {
  public:
    float alpha = 1.0f;
};

class TweenSafetyTest : public TweenTest {
  protected:
    // The getter and setter hold the sprite by reference, so they must not run once it is freed.
    // SetTarget ties the tween to the sprite's lifetime, which is how the manager knows to drop it
    // in time.
    Tween Fade(Sprite& s, float end, float duration) {
        return Tweens::To([&s] { return s.alpha; }, [&s](float a) { s.alpha = a; }, end, duration)
            .SetEase(Ease::Linear)
            .SetTarget(s);
    }
    void SetUp() override {
        // Errors are gathered as text instead of ending the test, so a test can check both that a
        // throw was reported and that the update carried on.
        manager.SetErrorHandler([this](const std::exception& e) { errors.push_back(e.what()); });
    }
    std::vector<std::string> errors;
};

TEST_F(TweenSafetyTest, ATweenWhoseTargetDiedIsKilledSilentlyWithoutTouchingIt) {
    auto sprite = std::make_unique<Sprite>();
    Tween t = Fade(*sprite, 0.0f, 1.0f)
                  .OnUpdate(Record("update"))
                  .OnComplete(Record("complete"))
                  .OnKill(Record("kill"));
    Step(0.25f);
    // The step above ran with a living sprite and logged its update; clearing leaves only what
    // happens after the sprite's death.
    log.clear();
    sprite.reset();
    Step(0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenSafetyTest, ControlOnATweenWhoseTargetDiedRunsNothing) {
    // The handle forms and the forms by address are both tried. By then the address belongs to a
    // freed sprite and serves only as a key to look tweens up by.
    const std::function<void(Tween&, const void*)> operations[] = {
        [](Tween& t, const void*) { t.Complete(); },
        [](Tween& t, const void*) { t.Kill(true); },
        [](Tween& t, const void*) { t.Restart(); },
        [](Tween&, const void* key) { Tweens::Kill(key, true); },
        [](Tween&, const void* key) { Tweens::Complete(key); },
    };
    for (const auto& operation : operations) {
        auto sprite = std::make_unique<Sprite>();
        const void* key = sprite.get();
        Tween t = Fade(*sprite, 0.0f, 1.0f).OnComplete(Record("complete")).OnKill(Record("kill"));
        Step(0.5f);
        // No update runs between the death and the operation, so the operation itself has to
        // notice that the target is gone.
        sprite.reset();
        operation(t, key);
        EXPECT_FALSE(t.IsActive());
    }
    EXPECT_TRUE(log.empty());
}

// Paused tweens on a destroyed object are cleaned up too, not kept for ever.
TEST_F(TweenSafetyTest, APausedTweenWhoseTargetDiedIsDroppedAtTheNextUpdate) {
    auto sprite = std::make_unique<Sprite>();
    Tween t = Fade(*sprite, 0.0f, 1.0f).Pause();
    sprite.reset();
    Step(0.1f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenSafetyTest, AnItemWhoseTargetDiedIsSkippedWhileItsSequenceGoesOn) {
    auto coin = std::make_unique<Sprite>();
    float scale = 0.0f;
    Sequence s = Tweens::NewSequence();
    s.Append(Move(scale, 2.0f, 0.1f))
        .Insert(0.0f, Fade(*coin, 0.0f, 0.5f).OnComplete(Record("coin faded")))
        .OnComplete(Record("back to pool"));
    Step(0.05f);
    // The coin goes at 0.05 s, well before its 0.5 s fade ends. The sequence must still finish and
    // call its own OnComplete, while the fade's never runs.
    coin.reset();
    Step(1.0f);
    EXPECT_EQ(scale, 2.0f);
    EXPECT_EQ(log, Log{"back to pool"});
}

// A throwing callback is reported, its tween dies, and the frame goes on for the others.
TEST_F(TweenSafetyTest, AThrowingCallbackKillsOnlyItsOwnTween) {
    float a = 0.0f;
    float b = 0.0f;
    Tween bad = Move(a, 1.0f, 1.0f)
                    .OnUpdate([] { throw std::runtime_error("label missing"); })
                    .OnKill(Record("bad killed"));
    Tween good = Move(b, 1.0f, 1.0f);
    // The value is written before OnUpdate runs, so a keeps the 0.5 of the step in which its tween
    // died, while b goes on to 0.75.
    Step(0.5f);
    EXPECT_EQ(errors, std::vector<std::string>{"label missing"});
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(log.empty());  // a failed tween gets no further calls, OnKill included
    Step(0.25f);
    EXPECT_EQ(b, 0.75f);
    EXPECT_EQ(a, 0.5f);
}

TEST_F(TweenSafetyTest, ThrowsFromSettersSequencesAndDirectCallsAreCaughtToo) {
    float v = 0.0f;
    Tweens::To([&] { return v; }, [](float) { throw std::logic_error("setter"); }, 1.0f, 1.0f);
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(0.25f).AppendCallback([] { throw std::out_of_range("sequence"); });
    // Throws an int, not a std::exception; it must still reach the handler and count as the third
    // error.
    Tween direct = Move(v, 1.0f, 1.0f).OnComplete([] { throw 42; });
    // Long enough for the setter to throw on its first write and for the sequence to reach its
    // callback at 0.25 s, but not for the last tween to finish by itself.
    Step(0.5f);
    direct.Complete();  // from game code, not from the update: must not escape either
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenSafetyTest, TweensCreatedInACallbackFirstMoveInTheNextUpdate) {
    float first = 0.0f;
    float chained = 0.0f;
    Move(first, 0.3f, 0.5f).OnComplete([&] { Move(chained, 1.0f, 1.0f); });
    // The first tween ends half way through this step. The remaining 0.5 s is not handed to the
    // tween created in its callback, which moves only from the next update on.
    Step(1.0f);
    EXPECT_EQ(chained, 0.0f);
    Step(0.5f);
    EXPECT_EQ(chained, 0.5f);
}

TEST_F(TweenSafetyTest, TweensKilledInACallbackStopAtOnceAndTheUpdateGoesOn) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // Declared ahead of the tween whose callback uses it, because the handle is filled in only
    // afterwards.
    Tween tb;
    Tween tc;
    Move(a, 1.0f, 1.0f).OnUpdate([&] {
        tb.Kill();
        Tweens::KillAll();  // the caller itself included
        // Created after KillAll, so it survives and is the single active tween counted below. It
        // does not move until the next update.
        Move(c, 1.0f, 1.0f);
    });
    tb = Move(b, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_EQ(a, 0.5f);
    // This tween was created after the first, so it was killed before its turn in the update and
    // never wrote a value.
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(manager.ActiveCount(), 1);
    Step(0.5f);
    EXPECT_EQ(c, 0.5f);
    EXPECT_EQ(a, 0.5f);
}

TEST_F(TweenSafetyTest, ATweenCompletingOrRestartingItselfInItsCallbackStaysConsistent) {
    float v = 0.0f;
    int starts = 0;
    Tween t;
    // The callback reaches its own tween through t. In the first step starts is 1 and Restart puts
    // v back to 0; in the second OnStart has run again, starts is 2 and Complete takes v to 1.
    t = Move(v, 1.0f, 1.0f).OnStart([&] { ++starts; }).OnUpdate([&] {
        if (starts == 1) {
            t.Restart();  // back to the start within its own update
        } else {
            t.Complete();
        }
    });
    Step(0.5f);
    EXPECT_EQ(v, 0.0f);
    Step(0.5f);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(starts, 2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenSafetyTest, ACallbackReplacingItselfWhileRunningIsSafe) {
    float v = 0.0f;
    Tween t;
    // The long string makes the callback own heap memory. Its body reads that string after
    // replacing itself, so the running callback has to be kept alive until it returns.
    t = Move(v, 1.0f, 1.0f).OnUpdate([&, big = std::string(200, 'x')] {
        t.OnUpdate(Record("replaced"));
        log.push_back(big.substr(0, 1));
    });
    Step(0.25f, 2);
    EXPECT_EQ(log, (Log{"x", "replaced"}));
}

// Timing decisions of the frame loop.
TEST_F(TweenSafetyTest, TimeScaleZeroFreezesScaledTweensOnlyAndStartsNothing) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Move(scaled, 1.0f, 1.0f).OnStart(Record("scaled start"));
    Move(unscaled, 1.0f, 1.0f).SetUpdate(true);
    // The first argument is scaled time, the second unscaled. Only the tween with SetUpdate(true)
    // follows the second, so the other neither moves nor starts.
    manager.Update(0.0f, 0.5f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 0.5f);
    EXPECT_TRUE(log.empty());
    scaled = 0.5f;  // moved while frozen: the tween starts from here once time runs
    manager.Update(0.25f, 0.25f);
    // It starts from 0.5 and covers a quarter of the way to 1: 0.5 + 0.5 * 0.25 = 0.625.
    EXPECT_EQ(scaled, 0.625f);
}

TEST_F(TweenSafetyTest, ANewTweenOnTheSamePropertyRunsBesideTheOldOneAndWritesLast) {
    float v = 0.0f;
    Tween old = Move(v, 10.0f, 1.0f);
    Move(v, -10.0f, 2.0f);
    // Tweens run in the order they were created. The old one writes 5, then the new one reads 5 as
    // its start and goes a quarter of the way to -10: 5 - 15 * 0.25 = 1.25.
    Step(0.5f);
    EXPECT_TRUE(old.IsActive());
    // The later one started from what the old one wrote this frame (5), and wrote last.
    EXPECT_EQ(v, 1.25f);
}

// The engine's notion of an inactive object does not reach the tweens: only destruction does.
TEST_F(TweenSafetyTest, TweensDoNotCareWhetherTheirTargetIsActive) {
    struct Panel : Object {
        bool active = true;
        float alpha = 0.0f;
    } panel;
    Tweens::To([&] { return panel.alpha; }, [&](float a) { panel.alpha = a; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetTarget(panel);
    panel.active = false;
    Step(0.5f);
    EXPECT_EQ(panel.alpha, 0.5f);
}

TEST_F(TweenSafetyTest, UpdateCalledFromACallbackDoesNotAdvanceTwice) {
    float v = 0.0f;
    // The nested call asks for another 0.5 s from inside the running update. It must be ignored,
    // or v would end up beyond the 0.25 of the outer step.
    Move(v, 1.0f, 1.0f).OnUpdate([this] { manager.Update(0.5f, 0.5f); });
    Step(0.25f);
    EXPECT_EQ(v, 0.25f);
}

}  // namespace
}  // namespace engine::tween_test
