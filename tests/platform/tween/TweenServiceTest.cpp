// Tweens inside a running engine: advanced by the frame loop, frozen with game time, and their
// errors reported in the engine log.
#include <gtest/gtest.h>

#include "platform/engine/LogCapture.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

class TweenServiceTest : public enginetest::EngineTest {};

TEST_F(TweenServiceTest, TheFrameLoopAdvancesScaledAndUnscaledTweens) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Seconds(0.5f);
    EXPECT_NEAR(scaled, 0.5f, 0.02f);
    Time::setTimeScale(0.0f);
    Seconds(0.25f);
    EXPECT_NEAR(scaled, 0.5f, 0.02f) << "frozen with game time";
    EXPECT_NEAR(unscaled, 0.75f, 0.02f);
}

TEST_F(TweenServiceTest, ATweenOnADestroyedObjectStopsAndCallbackErrorsAreLogged) {
    LogCapture capture;
    GameObject* go = Make("target");
    Transform& t = go->transform();
    Tweens::To([&t] { return t.localPosition(); }, [&t](Vector3 p) { t.setLocalPosition(p); },
               Vector3(1, 0, 0), 1.0f)
        .SetTarget(*go);
    Tweens::DelayedCall(0.1f, [] { throw std::runtime_error("bad tween callback"); });
    Frames(2);
    DestroyImmediate(*go);
    Seconds(0.5f);  // must not touch the destroyed transform (ASan would tell)
    EXPECT_TRUE(capture.contains(LogLevel::Error, "bad tween callback"));
}

}  // namespace
