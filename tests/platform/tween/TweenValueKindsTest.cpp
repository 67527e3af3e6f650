/*
 * Runs rotation, path, punch and shake tweens on a hand-stepped clock and checks the values they
 * write. The fixture holds one rotation and one position; the tweens read them through getters and
 * write back through setters that capture the fixture. Each position write is also logged, so a
 * test can judge the whole motion and not just where it ends. A test sets the start value first,
 * creates the tween, then calls Step, since nothing moves between steps. Step counts often run
 * slightly past the duration so that the final write is sure to happen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/math/Mathf.h"

namespace engine::tween_test {
namespace {

class TweenValueKindsTest : public TweenTest {
  protected:
    Getter<Quaternion> GetRotation() {
        return [this] { return rotation; };
    }
    Setter<Quaternion> SetRotation() {
        return [this](Quaternion q) { rotation = q; };
    }
    Getter<Vector3> GetPosition() {
        return [this] { return position; };
    }
    // Logs every write as well as storing it, so path, punch and shake tests can look at the
    // values between start and end.
    Setter<Vector3> SetPosition() {
        return [this](Vector3 p) {
            position = p;
            written.push_back(p);
        };
    }
    float ZAngle() const { return rotation.eulerAngles().z; }

    Quaternion rotation = Quaternion::identity();
    Vector3 position;
    std::vector<Vector3> written;
};

TEST_F(TweenValueKindsTest, FastRotationTakesTheShortestWay) {
    // From 350 to 10 is 20 degrees through 0 but 340 the other way, so half way must read 0; the
    // long way would read 180.
    rotation = Quaternion::Euler(0, 0, 350);
    Tweens::ToRotation(GetRotation(), SetRotation(), Vector3{0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    // DeltaAngle is used because an angle just below zero may read as 359.999, which is far from 0
    // as a plain number.
    EXPECT_NEAR(Mathf::DeltaAngle(ZAngle(), 0.0f), 0.0f, 1e-3f);  // through 0, not 180
    Step(0.5f);
    EXPECT_NEAR(ZAngle(), 10.0f, 1e-3f);
}

// The loading spinner: a full turn that must not collapse into standing still.
TEST_F(TweenValueKindsTest, BeyondThreeSixtyMakesAFullTurnEveryLoop) {
    // A full turn in 2 s is 180 degrees a second. Start and end are the same orientation, so a
    // shortest-way tween would have nothing to do here.
    Tweens::ToRotation(GetRotation(), SetRotation(), Vector3{0, 0, 360}, 2.0f,
                       RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    Step(0.5f);
    EXPECT_NEAR(ZAngle(), 90.0f, 1e-3f);
    Step(0.5f);
    EXPECT_NEAR(ZAngle(), 180.0f, 1e-3f);
    // The clock is now at 3.5 s: one whole loop of 2 s plus 1.5 s of the next, which is 1.5 * 180
    // = 270 degrees.
    Step(2.5f);  // into the second turn
    EXPECT_NEAR(ZAngle(), 270.0f, 1e-3f);
}

TEST_F(TweenValueKindsTest, RelativeRotationAddsItsAnglesToTheStart) {
    // A start other than zero tells adding from replacing: 30 plus a third of 360 is 150 after 1
    // s, while an absolute target would be somewhere else.
    rotation = Quaternion::Euler(0, 0, 30);
    Tweens::ToRotation(GetRotation(), SetRotation(), Vector3{0, 0, 360}, 3.0f,
                       RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetRelative();
    Step(1.0f);
    EXPECT_NEAR(ZAngle(), 150.0f, 1e-3f);
    Step(2.0f);
    // The end is 390 degrees, the same orientation as 30, so the rotations are compared by the
    // angle between them.
    EXPECT_NEAR(Quaternion::Angle(rotation, Quaternion::Euler(0, 0, 30)), 0.0f, 0.05f);
}

TEST_F(TweenValueKindsTest, PathStartsWhereTheTargetIsAndEndsExactlyOnTheLastPoint) {
    position = {0, 0, 0};
    // The list leaves out the starting point; the path begins at the target's current position,
    // here the origin.
    const std::vector<Vector3> waypoints{{5, 10, 2}, {10, 0, 4}};
    Tween t = Tweens::ToPath(GetPosition(), SetPosition(), waypoints, 0.5f).SetEase(Ease::Linear);
    Step(0.25f);
    // A Catmull-Rom curve passes through its points: half way along this symmetric path is
    // the middle point.
    EXPECT_NEAR(Vector3::Distance(position, waypoints[0]), 0.0f, 0.3f);
    Step(0.25f);
    // Exact equality: the last write must be the waypoint itself, not a curve sample close to it.
    EXPECT_EQ(position, waypoints[1]);
    EXPECT_FALSE(t.IsActive());
}

// Segments of very different lengths (1 and 10): walking by curve parameter would move ten
// times faster on the second one.
TEST_F(TweenValueKindsTest, PathWithLinearEaseMovesAtEvenSpeed) {
    position = {0, 0, 0};
    Tweens::ToPath(GetPosition(), SetPosition(), {{1, 0.2f, 0}, {11, 0, 0}}, 1.0f)
        .SetEase(Ease::Linear);
    // 21 steps make 1.05 s, enough to finish the 1 s path even if the summed floats fall a little
    // short.
    Step(0.05f, 21);
    std::vector<float> stepLengths;
    // Measures between neighbouring writes, so the move from the origin to the first write is not
    // counted. At even speed each is roughly 0.55, about 11 units over 20 steps.
    for (std::size_t i = 1; i < written.size(); ++i) {
        stepLengths.push_back(Vector3::Distance(written[i - 1], written[i]));
    }
    const auto [shortest, longest] = std::minmax_element(stepLengths.begin(), stepLengths.end());
    EXPECT_LT(*longest / *shortest, 1.1f);
}

TEST_F(TweenValueKindsTest, PathOrientationFacesAlongTheWay) {
    position = {0, 0, 0};
    Quaternion facing;
    PathOptions options;
    options.type = PathType::Linear;
    options.orientation = [&](Quaternion q) { facing = q; };
    Tweens::ToPath(GetPosition(), SetPosition(), {{0, 0, 10}, {10, 0, 10}}, 2.0f, options)
        .SetEase(Ease::Linear);
    // Two legs of 10 units in 2 s is 10 units a second, so 0.5 s is the middle of the first leg,
    // heading along +z. The later check is at the very end, where the direction must still be that
    // of the second leg, +x.
    Step(0.5f);
    EXPECT_NEAR(Vector3::Distance(facing * Vector3::forward(), Vector3::forward()), 0.0f, 1e-3f);
    Step(1.5f);
    EXPECT_NEAR(Vector3::Distance(facing * Vector3::forward(), Vector3::right()), 0.0f, 1e-3f);
}

TEST_F(TweenValueKindsTest, PunchSwingsOutAndEndsExactlyAtTheStart) {
    position = {0.1f, 0.2f, 0.3f};
    const Vector3 start = position;
    Tweens::Punch(GetPosition(), SetPosition(), Vector3{1, 0, 0}, 1.0f, 10, 0.0f)
        .SetEase(Ease::Linear);
    Step(0.01f, 101);
    float farthest = 0.0f;
    for (const Vector3& p : written) {
        // The small tolerance covers float rounding in the subtraction only; a real swing to the
        // other side would fail.
        EXPECT_GE(p.x - start.x, -1e-6f);  // elasticity 0: never past the start
        EXPECT_EQ(p.y, start.y);
        farthest = std::max(farthest, p.x - start.x);
    }
    // A lower bound is needed too, or a punch that never moved would pass every other check.
    EXPECT_GT(farthest, 0.7f);
    EXPECT_LE(farthest, 1.0f);
    EXPECT_EQ(position, start);
}

TEST_F(TweenValueKindsTest, PunchRotationEndsOnTheStartOrientation) {
    rotation = Quaternion::Euler(10, 20, 30);
    const Quaternion start = rotation;
    bool moved = false;
    // Rotations are not logged, so the movement is noted during the updates. Without the flag a
    // tween that does nothing would also end on the start orientation.
    Tweens::PunchRotation(GetRotation(), SetRotation(), Vector3{0, 0, 9}, 0.5f).OnUpdate([&] {
        moved = moved || Quaternion::Angle(rotation, start) > 1.0f;
    });
    Step(0.05f, 11);
    EXPECT_TRUE(moved);
    EXPECT_EQ(rotation, start);
}

// The points label's nudge: strength (6, 0, 0), vibrato 40, randomness 90, fading out.
TEST_F(TweenValueKindsTest, ShakeStaysOnItsAxesWithinItsStrengthAndEndsAtTheStart) {
    position = {100, 50, 0};
    const Vector3 start = position;
    Tweens::Shake(GetPosition(), SetPosition(), 0.25f, Vector3{6, 0, 0}, 40, 90.0f);
    Step(1.0f / 60.0f, 16);
    float early = 0.0f;
    float late = 0.0f;
    // Compares the largest offset in the first third of the writes with the largest in all the
    // rest; of 15 writes, the first five count as early. Single samples would not do, as a shake
    // also passes near zero early on.
    for (std::size_t i = 0; i < written.size(); ++i) {
        const Vector3 offset = written[i] - start;
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_EQ(offset.z, 0.0f);
        EXPECT_LE(std::fabs(offset.x), 6.0f + 1e-4f);
        (i < written.size() / 3 ? early : late) =
            std::max(i < written.size() / 3 ? early : late, std::fabs(offset.x));
    }
    EXPECT_GT(early, late);  // fades out
    EXPECT_EQ(position, start);
}

TEST_F(TweenValueKindsTest, ShakeSnappingWritesWholeUnitsAndSeedsRepeat) {
    // Each run reseeds the manager and resets both position and log, so the seed is the only
    // difference between runs. The 0.55 s of steps finish the tween, so it cannot write into the
    // next run, and the log is returned by value to outlive the next clear.
    const auto shakeOnce = [this](std::uint32_t seed) {
        manager.SetRandomSeed(seed);
        position = {0, 0, 0};
        written.clear();
        Tweens::Shake(GetPosition(), SetPosition(), 0.5f, Vector3{10, 10, 0}, 20, 90.0f, true);
        Step(0.05f, 11);
        return written;
    };
    const std::vector<Vector3> first = shakeOnce(7);
    // The last write is left out because it is the exact start, checked on its own below. Writing
    // i + 1 also keeps the unsigned comparison right for an empty log.
    for (std::size_t i = 0; i + 1 < first.size(); ++i) {
        EXPECT_EQ(first[i].x, std::round(first[i].x));
        EXPECT_EQ(first[i].y, std::round(first[i].y));
    }
    EXPECT_EQ(first.back(), Vector3::zero());
    EXPECT_EQ(shakeOnce(7), first);
    EXPECT_NE(shakeOnce(8), first);
}

}  // namespace
}  // namespace engine::tween_test
