// The floating joystick, driven by the primary pointer: where its base appears, what its
// listeners hear, how far the knob goes, the drift of the base, and a touch script dragging it.
#include "platform/ui/FloatingJoystick.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/World.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"
#include "platform/ui/Button.h"
#include "tests/platform/ui/UIFixture.h"

namespace {

using namespace engine;

class FloatingJoystickTest : public uitest::UITest {
  protected:
    Canvas* canvas = nullptr;
    FloatingJoystick* joystick = nullptr;
    RectTransform* base = nullptr;
    RectTransform* knob = nullptr;
    // Gets one entry for each frame, idle ones included, so back() is what the listeners heard in
    // the latest frame.
    std::vector<Vector2> heard;

    void SetUp() override {
        canvas = MakeCanvas();
        RectTransform* panel = MakeRect(canvas->gameObject(), "JoyStick", {0, 0}, {0, 0});
        // The panel fills the canvas, so the anchored positions of its children count from the
        // screen centre, just like the offsets given to Press and MoveTo.
        panel->setAnchors({0, 0}, {1, 1});
        panel->gameObject().SetActive(false);  // parts first, then it wakes
        base = MakeRect(panel->gameObject(), "Back", {0, -400}, {200, 200});
        knob = MakeRect(base->gameObject(), "Knob", {0, 0}, {80, 80});
        knob->gameObject().AddComponent<Image>()->setRaycastTarget(false);
        joystick = panel->gameObject().AddComponent<FloatingJoystick>();
        // Both parts must be assigned before the panel is activated below, as that is when the
        // joystick wakes and finds them.
        joystick->background = base;
        joystick->stick = knob;
        panel->gameObject().SetActive(true);
        // No frame has run yet, so the log begins with the first frame of the test.
        joystick->onInput() += [this](Vector2 v) { heard.push_back(v); };
    }

    // Leaves the finger down, so a test can go on with MoveTo; releasing is up to the test.
    void Press(Vector2 fromCenter) {
        input.PointerDown(Screen(fromCenter));
        Frames(1);
    }
    void MoveTo(Vector2 fromCenter, int frames = 1) {
        input.PointerMove(Screen(fromCenter));
        Frames(frames);
    }
};

TEST_F(FloatingJoystickTest, IdleItIsHiddenAndSendsNothingButZero) {
    // The fixture never makes a marker; the joystick creates it itself when it wakes.
    ASSERT_NE(joystick->marker(), nullptr);
    EXPECT_FALSE(base->gameObject().activeSelf());
    EXPECT_FALSE(joystick->marker()->gameObject().activeSelf());
    Frames(3);
    EXPECT_EQ(heard, (std::vector<Vector2>(3, Vector2{})));
}

TEST_F(FloatingJoystickTest, ThePressPlacesTheBaseAndTheDragIsHeardUnclamped) {
    Press({100, 50});
    EXPECT_TRUE(joystick->tracking());
    EXPECT_TRUE(base->gameObject().activeInHierarchy());
    EXPECT_NEAR(base->anchoredPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(base->anchoredPosition().y, 50.0f, 1e-3f);
    // The input is the offset from the press point, so a press without movement still gives zero.
    EXPECT_EQ(heard.back(), Vector2{});
    MoveTo({130, 50});
    EXPECT_NEAR(heard.back().x, 30.0f, 1e-3f);
    EXPECT_NEAR(knob->anchoredPosition().x, 30.0f, 1e-3f);
    // Past the knob's limit of 60, the input stays at the full 150. The press point also creeps in
    // this frame, so the exact value shows that the offset is taken before the creep.
    MoveTo({100, 200});
    EXPECT_NEAR(heard.back().y, 150.0f, 1e-3f) << "the listeners hear how far the finger went";
    EXPECT_NEAR(knob->anchoredPosition().y, 60.0f, 1e-3f) << "the knob stops at the radius";
    EXPECT_NEAR(joystick->marker()->anchoredPosition().y, 200.0f, 1e-3f) << "under the finger";
    input.PointerUp(0);
    Frames(1);
    EXPECT_FALSE(joystick->tracking());
    EXPECT_FALSE(base->gameObject().activeSelf());
    EXPECT_EQ(heard.back(), Vector2{});
}

TEST_F(FloatingJoystickTest, PastTheRadiusTheBaseCreepsAfterTheFingerUnlessFixed) {
    Press({0, 0});
    MoveTo({0, 300});
    // The press position is in screen pixels, and 667 is the middle of a 1334-pixel height.
    const float first = joystick->pressPosition().y - 667.0f;
    EXPECT_NEAR(first, 300.0f / 60.0f, 1e-3f) << "one frame of 1/60 s at follow speed 1";
    MoveTo({0, 300}, 59);
    // Each frame closes a sixtieth of the remaining gap, so the movement slows: about 190 pixels
    // after 60 frames, not 300. The step is then under 2 pixels, within the tolerance allowed for
    // the base below.
    EXPECT_GT(joystick->pressPosition().y - 667.0f, 100.0f);
    EXPECT_NEAR(base->anchoredPosition().y, joystick->pressPosition().y - 667.0f, 3.0f)
        << "the base follows the press point";

    input.PointerUp(0);
    Frames(1);
    // Set between two presses, so the second starts fresh; its press point must not move at all in
    // 60 frames.
    joystick->isFixed = true;
    Press({0, 0});
    MoveTo({0, 300}, 60);
    EXPECT_FLOAT_EQ(joystick->pressPosition().y, 667.0f);
    EXPECT_NEAR(heard.back().y, 300.0f, 1e-3f);
}

TEST_F(FloatingJoystickTest, APressOnTheInterfaceStartsNothing) {
    Image* button = MakeImage(canvas->gameObject(), "Button", {0, 500}, {200, 100});
    button->gameObject().AddComponent<Button>();
    Press({0, 500});
    EXPECT_FALSE(joystick->tracking());
    EXPECT_FALSE(base->gameObject().activeSelf());
}

TEST_F(FloatingJoystickTest, HideEndsThePressAndTheListenersHearZero) {
    Press({0, 0});
    MoveTo({40, 0});
    // The finger is still down, so it is hiding and not a release that ends the press.
    joystick->Hide();
    Frames(1);
    EXPECT_FALSE(joystick->tracking());
    EXPECT_EQ(heard.back(), Vector2{});
    joystick->Show();
    EXPECT_TRUE(base->gameObject().activeSelf());
}

TEST_F(FloatingJoystickTest, ACopyKeepsOneMarkerOfItsOwnAndNoListeners) {
    // The marker is a child of the joystick's object and is cloned with it, so the copy has to
    // adopt that one instead of adding a second.
    GameObject* copy = Instantiate(joystick->gameObject(), &canvas->transform());
    auto* copied = copy->GetComponent<FloatingJoystick>();
    ASSERT_NE(copied->marker(), nullptr);
    EXPECT_EQ(copied->marker()->gameObject().parent(), copy);
    int markers = 0;
    for (const auto& child : copy->children()) {
        markers += child->name() == "Knob (marker)" ? 1 : 0;
    }
    EXPECT_EQ(markers, 1);
    EXPECT_FALSE(copied->onInput().HasSubscribers());
}

TEST_F(FloatingJoystickTest, ATouchScriptDragsIt) {
    TouchScriptPlayer finger(TouchScript::Parse(nlohmann::json::parse(R"({"events": [
        {"frame": 0, "kind": "down", "screen": [375, 300]},
        {"frame": 1, "kind": "move", "screen": [375, 345]},
        {"frame": 10, "kind": "up"}]})")));
    finger.Play();
    // Plays the press and the move but stops short of the release at frame 10; the next 10 frames
    // go past it.
    Frames(5);
    // 300 - 667 = -367. The drag of 45 stays inside the radius, so the base does not creep and the
    // value is exact.
    EXPECT_NEAR(base->anchoredPosition().y, -367.0f, 1e-3f);
    EXPECT_NEAR(heard.back().y, 45.0f, 1e-3f);
    Frames(10);
    EXPECT_EQ(heard.back(), Vector2{});
    EXPECT_TRUE(finger.finished());
}

}  // namespace
