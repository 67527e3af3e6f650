/*
 * Checks the easing functions as plain calls, with no tween or manager running. One table-driven
 * test compares each listed curve with reference values at the quarter points and demands exact
 * ends. The other two cover input times outside 0 to 1, for named curves and for a curve built
 * from a callable, and the optional overshoot argument of the Back curves.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/tween/EaseCurve.h"

namespace engine {
namespace {

// A curve is checked against reference values only if it has a row in the table, so a new Ease
// needs one. The name serves just to label failures.
struct EaseCase {
    Ease ease;
    const char* name;
    // Results are not limited to 0..1: the Back and Elastic rows go below 0 or above 1.
    std::array<float, 3> atQuarters;  // at 0.25, 0.5, 0.75
};

// Reference values of the standard equations, computed independently in double precision.
constexpr EaseCase kEases[] = {
    {Ease::Linear, "Linear", {0.2500000f, 0.5000000f, 0.7500000f}},
    {Ease::InSine, "InSine", {0.0761205f, 0.2928932f, 0.6173166f}},
    {Ease::OutSine, "OutSine", {0.3826834f, 0.7071068f, 0.9238795f}},
    {Ease::InOutSine, "InOutSine", {0.1464466f, 0.5000000f, 0.8535534f}},
    {Ease::InQuad, "InQuad", {0.0625000f, 0.2500000f, 0.5625000f}},
    {Ease::OutQuad, "OutQuad", {0.4375000f, 0.7500000f, 0.9375000f}},
    {Ease::InOutQuad, "InOutQuad", {0.1250000f, 0.5000000f, 0.8750000f}},
    {Ease::InCubic, "InCubic", {0.0156250f, 0.1250000f, 0.4218750f}},
    {Ease::OutCubic, "OutCubic", {0.5781250f, 0.8750000f, 0.9843750f}},
    {Ease::InOutCubic, "InOutCubic", {0.0625000f, 0.5000000f, 0.9375000f}},
    {Ease::InQuart, "InQuart", {0.0039062f, 0.0625000f, 0.3164062f}},
    {Ease::OutQuart, "OutQuart", {0.6835938f, 0.9375000f, 0.9960938f}},
    {Ease::InOutQuart, "InOutQuart", {0.0312500f, 0.5000000f, 0.9687500f}},
    {Ease::InQuint, "InQuint", {0.0009766f, 0.0312500f, 0.2373047f}},
    {Ease::OutQuint, "OutQuint", {0.7626953f, 0.9687500f, 0.9990234f}},
    {Ease::InOutQuint, "InOutQuint", {0.0156250f, 0.5000000f, 0.9843750f}},
    {Ease::InExpo, "InExpo", {0.0055243f, 0.0312500f, 0.1767767f}},
    {Ease::OutExpo, "OutExpo", {0.8232233f, 0.9687500f, 0.9944757f}},
    {Ease::InOutExpo, "InOutExpo", {0.0156250f, 0.5000000f, 0.9843750f}},
    {Ease::InCirc, "InCirc", {0.0317542f, 0.1339746f, 0.3385622f}},
    {Ease::OutCirc, "OutCirc", {0.6614378f, 0.8660254f, 0.9682458f}},
    {Ease::InOutCirc, "InOutCirc", {0.0669873f, 0.5000000f, 0.9330127f}},
    {Ease::InBack, "InBack", {-0.0641366f, -0.0876975f, 0.1825903f}},
    {Ease::OutBack, "OutBack", {0.8174097f, 1.0876975f, 1.0641366f}},
    {Ease::InOutBack, "InOutBack", {-0.0996818f, 0.5000000f, 1.0996818f}},
    {Ease::InElastic, "InElastic", {-0.0055243f, -0.0156250f, 0.0883883f}},
    {Ease::OutElastic, "OutElastic", {0.9116117f, 1.0156250f, 1.0055243f}},
    {Ease::InOutElastic, "InOutElastic", {0.0119694f, 0.5000000f, 0.9880306f}},
    {Ease::InBounce, "InBounce", {0.0273438f, 0.2343750f, 0.5273438f}},
    {Ease::OutBounce, "OutBounce", {0.4726562f, 0.7656250f, 0.9726562f}},
    {Ease::InOutBounce, "InOutBounce", {0.1171875f, 0.5000000f, 0.8828125f}},
};

TEST(EaseTest, EveryCurveMatchesTheStandardEquationsAtFixedPoints) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly because some equations miss them: In-Expo as 2^(10t - 10)
        // gives about 0.001 at time 0, not 0.
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
        for (int i = 0; i < 3; ++i) {
            // i = 0, 1, 2 gives 0.25, 0.5, 0.75, all exact in float, so the tolerance only absorbs
            // rounding in the curve and the seven-decimal table.
            EXPECT_NEAR(EvaluateEase(c.ease, 0.25f * (i + 1)), c.atQuarters[i], 2e-6f);
        }
    }
}

TEST(EaseTest, TimeOutsideTheUnitRangeIsClampedForNamedAndCustomCurves) {
    EXPECT_EQ(EvaluateEase(Ease::OutBack, -0.5f), 0.0f);
    // Time is clamped, not the result: the In-Back cubic carried on to 2 would give about 14.8.
    EXPECT_EQ(EvaluateEase(Ease::InBack, 2.0f), 1.0f);
    const EaseCurve identity([](float t) { return t; });
    EXPECT_EQ(identity.Evaluate(1.5f), 1.0f);
    EXPECT_EQ(identity.Evaluate(-1.0f), 0.0f);
}

TEST(EaseTest, OvershootShapesTheBackCurves) {
    // Without overshoot In-Back is a plain cubic.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-7f);
    // At half time In-Back is 0.125 - 0.125 * overshoot, so 3 gives -0.25, below the default's
    // -0.0877.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.5f, 3.0f), EvaluateEase(Ease::InBack, 0.5f));
}

}  // namespace
}  // namespace engine
