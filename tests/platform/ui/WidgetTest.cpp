// Buttons, toggles and sliders: when they act and when they report a change.
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UIFixture.h"

using namespace engine;

namespace {

// Exercises buttons, toggles and sliders through pointer input and direct calls, and compares what
// their listeners receive with what should have been reported. Widgets sit at the centre of a
// canvas at scale 1, so points given from the screen centre land on them. Listeners are usually
// attached after the starting state is set, which keeps the setup out of the counts. Two tables
// cover changes made in the middle of a press and the clamping of slider values.
class WidgetTest : public uitest::UITest {
  protected:
    Canvas* canvas = MakeCanvas();

    Button* MakeButton(GameObject& parent, const std::string& name) {
        Image* image = MakeImage(parent, name, {}, {200, 80});
        auto* button = image->gameObject().AddComponent<Button>();
        button->onClick().AddListener([this] { ++clicks; });
        return button;
    }
    // Shared by the buttons that MakeButton builds, so it is the total over them and not a count
    // per button.
    int clicks = 0;
};

struct ClickCase {
    const char* name;
    // Runs after the press, before the release.
    std::function<void(Button& button, CanvasGroup& group)> duringPress;
    int clicks;
};

class ButtonClickTable : public WidgetTest, public ::testing::WithParamInterface<ClickCase> {};

// The change is made between press and release, so a case that expects 0 shows that the button's
// state is checked at the release and not only when the press begins.
TEST_P(ButtonClickTable, APressAndReleaseClicksOnlyWhileAllowed) {
    // The panel has no image, so the button is the only thing under the pointer.
    GameObject& panel = MakeRect(canvas->gameObject(), "panel", {}, {400, 400})->gameObject();
    auto* group = panel.AddComponent<CanvasGroup>();
    Button* button = MakeButton(panel, "button");
    input.PointerDown(Screen({0, 0}));
    Frames(1);
    GetParam().duringPress(*button, *group);
    input.PointerUp();
    Frames(1);
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClickTable,
    ::testing::Values(
        ClickCase{"plain", [](Button&, CanvasGroup&) {}, 1},
        ClickCase{"not_interactable", [](Button& b, CanvasGroup&) { b.setInteractable(false); }, 0},
        ClickCase{"group_not_interactable",
                  [](Button&, CanvasGroup& g) { g.setInteractable(false); }, 0},
        ClickCase{"group_ignoring_its_parents_does_not_save_it",
                  [](Button& b, CanvasGroup& g) {
                      g.setInteractable(false);
                      // The new group keeps its default settings and does not ignore its parents,
                      // so the block set on the outer group still reaches the button.
                      b.gameObject().AddComponent<CanvasGroup>();
                  },
                  0},
        ClickCase{"deactivated", [](Button& b, CanvasGroup&) { b.gameObject().SetActive(false); },
                  0},
        ClickCase{"disabled", [](Button& b, CanvasGroup&) { b.setEnabled(false); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetTest, AGroupThatIgnoresItsParentsRestoresInteraction) {
    GameObject& panel = MakeRect(canvas->gameObject(), "panel", {}, {400, 400})->gameObject();
    panel.AddComponent<CanvasGroup>()->setInteractable(false);
    Button* button = MakeButton(panel, "button");
    EXPECT_FALSE(button->IsInteractable());
    // The button's own group is interactable and stops the outer one from being consulted, so the
    // button works again although the panel stays blocked.
    button->gameObject().AddComponent<CanvasGroup>()->setIgnoreParentGroups(true);
    EXPECT_TRUE(button->IsInteractable());
}

TEST_F(WidgetTest, ClickFromCodeFollowsTheSameRule) {
    Button* button = MakeButton(canvas->gameObject(), "button");
    button->Click();
    button->setInteractable(false);
    button->Click();
    // Only the first call counts; the second finds the button not interactable and does nothing.
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ListenersCanBeRemovedOneByOneOrAllAtOnce) {
    Button* button = MakeButton(canvas->gameObject(), "button");
    int other = 0;
    // Kept in a variable so that the same listener can be handed to both AddListener and
    // RemoveListener.
    const UIEvent<>::Listener extra = [&] { ++other; };
    button->onClick().AddListener(extra);
    button->Click();
    button->onClick().RemoveListener(extra);
    button->Click();
    button->onClick().RemoveAllListeners();
    button->Click();
    // The first click reaches both listeners, the second only the fixture's counter and the third
    // neither, which gives 2 and 1.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 1);
}

TEST_F(WidgetTest, AnInstantiatedButtonDoesNotCallTheOriginalsListeners) {
    Button* button = MakeButton(canvas->gameObject(), "button");
    // The original's listener captures this fixture, so a copy that took it along would raise
    // clicks.
    Button* copy = Instantiate(*button, &canvas->transform());
    copy->Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(copy->onClick().listenerCount(), 0u);
    EXPECT_EQ(copy->targetGraphic().get(), copy->GetComponent<Image>())
        << "references into the copied tree point at the copy";
}

TEST_F(WidgetTest, AToggleReportsOnlyRealChanges) {
    auto* toggle = MakeImage(canvas->gameObject(), "toggle", {}, {80, 80})
                       ->gameObject()
                       .AddComponent<Toggle>();
    std::vector<bool> changes;
    toggle->onValueChanged().AddListener([&](bool on) { changes.push_back(on); });
    toggle->setIsOn(true);  // already on
    toggle->setIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    toggle->setIsOn(true);
    Tap(Screen({0, 0}));
    // The first false comes from setIsOn(false) and the second from the tap. The silent change
    // back to true goes unreported, and the setIsOn(true) after it changes nothing.
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
    toggle->setInteractable(false);
    Tap(Screen({0, 0}));
    // The toggle was already off, so a tap that got through would have turned it on.
    EXPECT_FALSE(toggle->isOn());
}

// The expected value is what remains after clamping and rounding, and a report is due only if that
// differs from the start value.
struct SliderCase {
    const char* name;
    float min, max;
    bool wholeNumbers;
    float start;
    float set;
    float expected;
    bool reported;
};

class SliderTable : public WidgetTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderTable, ValuesAreClampedAndOnlyRealChangesAreReported) {
    const SliderCase& c = GetParam();
    auto* slider = MakeRect(canvas->gameObject(), "slider", {}, {400, 40})
                       ->gameObject()
                       .AddComponent<Slider>();
    // The range is set before the start value, because a start of 2 would not fit in the default
    // range, which ends at 1.
    slider->setMinValue(c.min);
    slider->setMaxValue(c.max);
    slider->setWholeNumbers(c.wholeNumbers);
    slider->SetValueWithoutNotify(c.start);
    int reports = 0;
    slider->onValueChanged().AddListener([&](float) { ++reports; });
    slider->setValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
    EXPECT_EQ(reports, c.reported ? 1 : 0);
}

// The comparison comes after the adjustment: 3.0 clamps to 1.0, which is a change from 0.5 but not
// from 1.0, and 2.4 rounds to the 2 already there while 2.6 becomes 3. NaN needs its own rule,
// since it compares unequal even to itself and would look like a change.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderTable,
    ::testing::Values(SliderCase{"inside", 0, 1, false, 0.2f, 0.5f, 0.5f, true},
                      SliderCase{"same_value", 0, 1, false, 0.5f, 0.5f, 0.5f, false},
                      SliderCase{"above_max", 0, 1, false, 0.5f, 3.0f, 1.0f, true},
                      SliderCase{"above_max_while_at_max", 0, 1, false, 1.0f, 3.0f, 1.0f, false},
                      SliderCase{"below_min_while_at_min", 0, 1, false, 0.0f, -2.0f, 0.0f, false},
                      SliderCase{"whole_numbers_round", 0, 10, true, 2.0f, 2.4f, 2.0f, false},
                      SliderCase{"whole_numbers_step", 0, 10, true, 2.0f, 2.6f, 3.0f, true},
                      SliderCase{"nan_ignored", 0, 1, false, 0.5f, NAN, 0.5f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetTest, NarrowingTheRangeClampsAndReportsTheValue) {
    auto* slider = MakeRect(canvas->gameObject(), "slider", {}, {400, 40})
                       ->gameObject()
                       .AddComponent<Slider>();
    slider->setMaxValue(10);
    // Set before the listener is attached, so the only report is the one caused by cutting the
    // maximum below 8.
    slider->setValue(8);
    std::vector<float> reports;
    slider->onValueChanged().AddListener([&](float v) { reports.push_back(v); });
    slider->setMaxValue(5);
    EXPECT_EQ(reports, (std::vector<float>{5.0f}));
}

TEST_F(WidgetTest, DraggingASliderSetsItsValueAndReportsDragStartAndEnd) {
    RectTransform* rect = MakeRect(canvas->gameObject(), "slider", {}, {400, 40});
    // The slider's object has no graphic, so the pointer hits this child and the slider above it
    // handles the events.
    MakeImage(rect->gameObject(), "background", {}, {400, 40});
    auto* slider = rect->gameObject().AddComponent<Slider>();
    auto* trigger = rect->gameObject().AddComponent<EventTrigger>();
    std::vector<std::string> log;
    trigger->Add(EventTriggerType::BeginDrag).AddListener([&](PointerEventData&) {
        log.push_back("begin");
    });
    trigger->Add(EventTriggerType::EndDrag).AddListener([&](PointerEventData&) {
        log.push_back("end");
    });
    // Logged as whole percentages, so reports and drag events can be compared as one ordered list
    // of strings.
    slider->onValueChanged().AddListener(
        [&](float v) { log.push_back(std::to_string(static_cast<int>(std::round(v * 100)))); });
    input.PointerDown(Screen({-100, 0}));  // a quarter along
    Frames(1);
    input.PointerMove(Screen({-98, 0}));  // sliders drag without a threshold
    Frames(1);
    input.PointerMove(Screen({100, 0}));
    Frames(1);
    input.PointerMove(Screen({900, 0}));  // far past the end
    Frames(1);
    input.PointerUp();
    Frames(1);
    // The value is (x + 200) / 400: the press at −100 gives 25 at once, before any drag begins. At
    // −98 it is 25.5, which rounds to 26, and at 100 it is 75. The last move clamps to 100, and
    // the release adds only the end of the drag.
    EXPECT_EQ(log, (std::vector<std::string>{"25", "begin", "26", "75", "100", "end"}));
    EXPECT_EQ(slider->value(), 1.0f);
}

TEST_F(WidgetTest, TheFillAndHandleFollowTheValue) {
    RectTransform* rect = MakeRect(canvas->gameObject(), "slider", {}, {400, 40});
    RectTransform* fillArea = MakeRect(rect->gameObject(), "fillArea", {}, {400, 40});
    // A zero size leaves the fill's width to its anchors alone, which are what the slider moves.
    RectTransform* fill = MakeRect(fillArea->gameObject(), "fill", {}, {0, 0});
    auto* slider = rect->gameObject().AddComponent<Slider>();
    slider->setFillRect(fill);
    slider->setValue(0.3f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.3f);
    // The anchors span 0.3 of the 400 wide fill area, which is 120.
    EXPECT_FLOAT_EQ(fill->rect().width, 120.0f);
    slider->setDirection(SliderDirection::RightToLeft);
    // The fill now grows from the right edge, so its left anchor is at 1 − 0.3 = 0.7.
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.7f);
}

}  // namespace
