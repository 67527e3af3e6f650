// Per-frame input state: the primary button, touch phases, keys and the rule that a pointer
// changes its pressed state at most once per frame.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "tests/support/EngineTest.h"

using namespace engine;

// Failure messages name touch phases (found by argument-dependent lookup, so it lives with the
// type's namespace).
namespace engine {
// Checks what game code reads from Input once events have been queued on InputService and a frame
// has run. Queued events show only after a frame has sampled them, so the tests alternate between
// feeding events and Frames(1), then compare the down, held and up answers, the pointer position
// and the list of touches. A release queued together with its press is kept for the following
// frame. The names in the printer's array have to follow the order of TouchPhase, because the enum
// value is the index.
void PrintTo(TouchPhase p, std::ostream* os) {
    const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    *os << names[static_cast<int>(p)];
}
}  // namespace engine

namespace {

class InputServiceTest : public enginetest::EngineTest {
  protected:
    // Good only as long as the runtime lives; a test that resets the runtime must not use it
    // afterwards.
    InputService& input = InputService::Current();

    // The three answers for button 0 as one value, so that a single comparison checks them
    // together. A press frame is down and held at once, {true, true, false}; a release frame is up
    // alone, {false, false, true}.
    struct Buttons {
        bool down, held, up;
        bool operator==(const Buttons&) const = default;
    };
    static Buttons Primary() {
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
    }
};

struct PrimaryCase {
    const char* name;
    int pointerId;  // a finger, or the left mouse button
};

class PrimaryButtonTable : public InputServiceTest,
                           public ::testing::WithParamInterface<PrimaryCase> {};

// Runs once with a finger and once with the left mouse button, which must both drive button 0 and
// the mouse position in the same way.
TEST_P(PrimaryButtonTable, DownHeldUpFollowThePressFrameByFrame) {
    const int id = GetParam().pointerId;
    input.PointerDown({10, 20}, id);
    Frames(1);
    EXPECT_EQ(Primary(), (Buttons{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{10, 20, 0}));
    Frames(1);
    EXPECT_EQ(Primary(), (Buttons{false, true, false})) << "held, not pressed again";
    input.PointerMove({30, 40}, id);
    Frames(1);
    EXPECT_EQ(Primary(), (Buttons{false, true, false}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{30, 40, 0}));
    input.PointerUp(id);
    Frames(1);
    EXPECT_EQ(Primary(), (Buttons{false, false, true}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{30, 40, 0})) << "released where it last was";
    Frames(1);
    EXPECT_EQ(Primary(), (Buttons{false, false, false}));
}

INSTANTIATE_TEST_SUITE_P(Pointers, PrimaryButtonTable,
                         ::testing::Values(PrimaryCase{"finger", 0},
                                           PrimaryCase{"mouse", PointerEvent::kMouseLeft}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputServiceTest, TouchPhasesAndDeltas) {
    input.PointerDown({100, 100});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2{});
    input.PointerMove({110, 95});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the frame before: (110 - 100, 95 - 100) = (10, -5). rawPosition
    // keeps the place where the touch began.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, -5}));
    EXPECT_EQ(Input::GetTouch(0).rawPosition, (Vector2{100, 100}));
    // No event arrives for this frame, so the touch stays listed but turns Stationary with a zero
    // delta.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2{});
    input.PointerUp();
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1) << "the touch is listed on the frame it ends";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // Once the ended touch has left the list, index 0 is out of range and throws instead of giving
    // an empty touch.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputServiceTest, CancelEndsATouchWithItsOwnPhase) {
    input.PointerDown({5, 5}, 3);
    Frames(1);
    input.Enqueue({PointerEventKind::Cancel, {5, 5}, 3});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    // A cancelled touch releases the primary button like a normal one, so code that must tell the
    // two apart has to look at the phase.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputServiceTest, APressAndReleaseQueuedTogetherTakeTwoFrames) {
    // The first frame takes the press and stops there. The move is held back too, or the press
    // would appear at (70, 80). The second frame applies the move and then the release, which
    // empties the queue.
    input.PointerDown({50, 60});
    input.PointerMove({70, 80});
    input.PointerUp();
    Frames(1);
    EXPECT_EQ(Primary(), (Buttons{true, true, false}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{50, 60, 0})) << "the press lands where asked";
    Frames(1);
    EXPECT_EQ(Primary(), (Buttons{false, false, true}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{70, 80, 0}));
    EXPECT_FALSE(input.hasPendingEvents());
}

TEST_F(InputServiceTest, TwoFingersKeepTheirOwnTouchesAndThePrimaryButtonStaysHeld) {
    input.PointerDown({10, 10}, 0);
    Frames(1);
    input.PointerDown({200, 200}, 1);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "touches are listed in the order they began";
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // The second finger brings no new down, because the button is already held by the first.
    EXPECT_EQ(Primary(), (Buttons{false, true, false}));
    input.PointerUp(0);
    Frames(1);
    EXPECT_EQ(Primary(), (Buttons{false, true, false})) << "finger 1 still holds it";
    // Finger 0's touch is still listed on the frame it ends; one frame later the mouse position
    // comes from finger 1.
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), (Vector3{200, 200, 0}));
    input.PointerUp(1);
    Frames(1);
    EXPECT_EQ(Primary(), (Buttons{false, false, true}));
}

TEST_F(InputServiceTest, StrayEventsForAFingerThatIsNotDownChangeNothing) {
    // Finger 4 was never pressed, so neither event may create a touch or report a release.
    input.PointerMove({1, 1}, 4);
    input.PointerUp(4);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Primary(), (Buttons{false, false, false}));
}

TEST_F(InputServiceTest, KeysAndTypedText) {
    input.KeyDown(KeyCode::Space);
    input.TypeText("hé");
    input.KeyDown(KeyCode::Backspace);
    input.KeyUp(KeyCode::Space);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    // Backspace enters the text as \b, in the order in which it was queued, while the Space key
    // press adds no character.
    EXPECT_EQ(Input::inputString(), "hé\b");
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space)) << "the release waits a frame";
    // Backspace has not been released, but a key that is merely held does not count as a new
    // press.
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_EQ(Input::inputString(), "");
    // A value outside the known keys is refused when it is queued, not when the next frame samples
    // it.
    EXPECT_THROW(input.KeyDown(static_cast<KeyCode>(9999)), std::invalid_argument);
}

TEST_F(InputServiceTest, AFingerPressCountsAsAnyKeyDownAndAsMouse0) {
    input.PointerDown({1, 2});
    Frames(1);
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
}

TEST_F(InputServiceTest, FeedersRunBeforeSamplingAndObserversAfter) {
    std::vector<std::string> order;
    auto feeder = input.AddFeeder([&](InputService& in) {
        // The observer sees this press in the same frame, which works only if feeding comes before
        // sampling and sampling before observing.
        order.push_back("feed");
        in.PointerDown({3, 3});
    });
    auto observer = input.AddObserver([&](const InputService& in) {
        order.push_back(in.GetMouseButtonDown(0) ? "observe:down" : "observe:none");
    });
    Frames(1);
    // Without the feeder the second frame logs the observer alone. The press from the first frame
    // is only held by now, so it reports no down.
    feeder.Reset();
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"feed", "observe:down", "observe:none"}));
}

TEST_F(InputServiceTest, ASubscriptionMayOutliveItsRuntime) {
    auto observer = input.AddObserver([](const InputService&) {});
    // Destroying the runtime makes the subscription inactive without a call to Reset, and leaves
    // the input reference dangling.
    runtime.reset();
    EXPECT_FALSE(observer.active());
    observer.Reset();  // must not touch the destroyed service
}

}  // namespace
