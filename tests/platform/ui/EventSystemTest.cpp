// Which graphic the pointer hits, and how presses, releases, clicks and drags reach handlers.
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerInputModule.h"
#include "tests/platform/ui/UIFixture.h"

using namespace engine;

namespace {

// Writes "<object>.<event>" for every pointer event it receives.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    // The log is borrowed and must outlive every event sent to this component; with null, events
    // are taken but not recorded.
    explicit PointerLog(std::vector<std::string>* log = nullptr) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }

  private:
    // Entries are added as events arrive, so comparing the whole vector checks order, receiver and
    // the absence of extra events at once.
    void Note(const std::string& what) {
        if (log_) {
            log_->push_back(name() + "." + what);
        }
    }
    std::vector<std::string>* log_;
};

class EventSystemTest : public uitest::UITest {
  protected:
    // Shared by all the PointerLog components of a test, which puts events for different objects
    // into one sequence.
    std::vector<std::string> log;

    // Hits come topmost first, so the front one is what a press would reach. An empty result
    // becomes "none", which is why no object in these tests has that name.
    std::string TopAt(Vector2 screen) {
        const auto hits = UIService::Current().RaycastAll(screen);
        return hits.empty() ? "none" : hits.front().gameObject->name();
    }
};

// ---- hit-test order ----

struct HitCase {
    const char* name;
    // Runs after both images exist, with B created second and therefore on top until the case
    // changes something.
    std::function<void(GameObject& a, GameObject& b)> arrange;  // a and b overlap at the centre
    const char* top;
};

class HitOrderTable : public EventSystemTest, public ::testing::WithParamInterface<HitCase> {};

// Both images have the same rectangle, so position cannot decide the result; only order and
// eligibility can.
TEST_P(HitOrderTable, TheTopmostEligibleGraphicIsHitFirst) {
    Canvas* canvas = MakeCanvas();
    GameObject& a = MakeImage(canvas->gameObject(), "A", {}, {100, 100})->gameObject();
    GameObject& b = MakeImage(canvas->gameObject(), "B", {}, {100, 100})->gameObject();
    GetParam().arrange(a, b);
    EXPECT_EQ(TopAt(Screen({0, 0})), GetParam().top);
}

// B wins if nothing is changed, so "A" means B was skipped or overtaken and "B" means the change
// did not stop it. Note the two kinds of invisible: an image with a clear colour still catches the
// pointer, while a group faded to alpha 0 lets it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitOrderTable,
    ::testing::Values(
        HitCase{"later_sibling_on_top", [](GameObject&, GameObject&) {}, "B"},
        HitCase{"moved_to_front",
                [](GameObject& a, GameObject&) { a.transform().SetAsLastSibling(); }, "A"},
        HitCase{"inactive_skipped", [](GameObject&, GameObject& b) { b.SetActive(false); }, "A"},
        HitCase{"disabled_skipped",
                [](GameObject&, GameObject& b) { b.GetComponent<Image>()->setEnabled(false); },
                "A"},
        HitCase{
            "not_a_raycast_target",
            [](GameObject&, GameObject& b) { b.GetComponent<Image>()->setRaycastTarget(false); },
            "A"},
        HitCase{
            "transparent_colour_still_catches",
            [](GameObject&, GameObject& b) { b.GetComponent<Image>()->setColor(Color::clear()); },
            "B"},
        HitCase{"group_not_blocking",
                [](GameObject&, GameObject& b) {
                    b.AddComponent<CanvasGroup>()->setBlocksRaycasts(false);
                },
                "A"},
        HitCase{"group_faded_out",
                [](GameObject&, GameObject& b) { b.AddComponent<CanvasGroup>()->setAlpha(0); },
                "A"},
        HitCase{"group_not_interactable_still_blocks",
                [](GameObject&, GameObject& b) {
                    // Unlike blocksRaycasts, this does not let the pointer through: the image is
                    // still hit and still covers A.
                    b.AddComponent<CanvasGroup>()->setInteractable(false);
                },
                "B"},
        HitCase{"child_over_parent",
                [](GameObject& a, GameObject& b) {
                    // B becomes a child of A and A is moved to the end of its siblings. B still
                    // wins, because a child lies over its parent whatever the sibling order.
                    b.SetParent(&a, false);
                    b.transform().SetAsFirstSibling();
                    a.transform().SetAsLastSibling();
                },
                "B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, CanvasesSortByOrderThenByWhenTheyWereEnabled) {
    Canvas* high = MakeCanvas("high", 5);
    Canvas* low = MakeCanvas("low", 1);
    MakeImage(high->gameObject(), "onHigh", {}, {100, 100});
    MakeImage(low->gameObject(), "onLow", {}, {100, 100});
    EXPECT_EQ(TopAt(Screen({0, 0})), "onHigh");
    // Makes a tie at 5, which the canvas enabled later wins; raising the other to 6 shows that
    // order comes before age.
    low->setSortingOrder(5);
    EXPECT_EQ(TopAt(Screen({0, 0})), "onLow") << "equal order: the later canvas is on top";
    high->setSortingOrder(6);
    EXPECT_EQ(TopAt(Screen({0, 0})), "onHigh");
}

TEST_F(EventSystemTest, ANestedCanvasNeedsItsOwnRaycasterAndMaySortAboveOthers) {
    Canvas* back = MakeCanvas("back", 0);
    Canvas* front = MakeCanvas("front", 1);
    MakeImage(front->gameObject(), "cover", {}, {300, 300});
    RectTransform* popup = MakeRect(back->gameObject(), "popup", {}, {100, 100});
    // The popup now has a canvas of its own, but it still sorts with its root at order 0, below
    // the cover at 1.
    auto* nested = popup->gameObject().AddComponent<Canvas>();
    MakeImage(popup->gameObject(), "popupButton", {}, {100, 100});
    EXPECT_EQ(TopAt(Screen({0, 0})), "cover");
    nested->setOverrideSorting(true);
    // Order 2 would put the popup over the cover, yet the root's raycaster does not serve graphics
    // of a nested canvas, so the cover is still hit until the popup gets its own.
    nested->setSortingOrder(2);
    EXPECT_EQ(TopAt(Screen({0, 0})), "cover") << "no raycaster on the nested canvas";
    popup->gameObject().AddComponent<GraphicRaycaster>();
    EXPECT_EQ(TopAt(Screen({0, 0})), "popupButton");
}

TEST_F(EventSystemTest, AMaskHidesItsChildrenOutsideItsRectangle) {
    Canvas* canvas = MakeCanvas();
    Image* viewport = MakeImage(canvas->gameObject(), "viewport", {}, {100, 100});
    // Keeps the viewport out of the hits, so any result comes from the cell. It also shows that
    // the mask clips even when its own image takes no pointer.
    viewport->setRaycastTarget(false);
    // The cell spans 30 to 130 in height and the viewport -50 to 50. Height 100 is in the cell
    // alone and 40 is in both, so only the first is lost once the mask is added.
    MakeImage(viewport->gameObject(), "cell", {0, 80}, {100, 100});
    EXPECT_EQ(TopAt(Screen({0, 100})), "cell");
    viewport->gameObject().AddComponent<Mask>();
    EXPECT_EQ(TopAt(Screen({0, 100})), "none") << "that part of the cell is clipped";
    EXPECT_EQ(TopAt(Screen({0, 40})), "cell");
}

TEST_F(EventSystemTest, ARectangleScaledToNothingIsHitNowhere) {
    Canvas* canvas = MakeCanvas();
    MakeImage(canvas->gameObject(), "under", {}, {100, 100});
    Image* far = MakeImage(canvas->gameObject(), "far", {300, 0}, {100, 100});
    Image* slot = MakeImage(canvas->gameObject(), "slot", {-300, 0}, {100, 100});
    MakeImage(slot->gameObject(), "key", {}, {80, 80});
    // Flattened both ways, in height only and in width only. Any zero factor makes the transform
    // impossible to invert, so a screen point has no place on the rectangle.
    for (const Vector3 scale : {Vector3{0, 0, 0}, Vector3{1, 0, 1}, Vector3{0, 1, 1}}) {
        far->transform().setLocalScale(scale);
        slot->transform().setLocalScale(scale);
        // The image at the centre gives away a collapsed rectangle that claims points far from
        // where it stands.
        EXPECT_EQ(TopAt(Screen({0, 0})), "under") << "not at its centre either";
        EXPECT_EQ(TopAt(Screen({300, 0})), "none");
        // The key keeps its own scale of one but inherits the slot's flattened one, so it must
        // vanish too.
        EXPECT_EQ(TopAt(Screen({-300, 0})), "none") << "nor its children";
    }
    far->transform().setLocalScale(Vector3::one());
    EXPECT_EQ(TopAt(Screen({300, 0})), "far") << "popped in, it takes presses";
}

TEST_F(EventSystemTest, WithoutARaycasterNothingIsHit) {
    Canvas* canvas = MakeCanvas();
    MakeImage(canvas->gameObject(), "image", {}, {100, 100});
    // Disabling is enough; the component need not be removed for its canvas to stop taking the
    // pointer.
    canvas->GetComponent<GraphicRaycaster>()->setEnabled(false);
    EXPECT_EQ(TopAt(Screen({0, 0})), "none");
}

// ---- routing ----

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerUpTheHierarchy) {
    Canvas* canvas = MakeCanvas();
    GameObject& panel = MakeImage(canvas->gameObject(), "panel", {}, {300, 300})->gameObject();
    panel.AddComponent<PointerLog>(&log);
    // The label is what the pointer hits, but it has no handlers, so all three events climb to the
    // panel. Its own size is smaller than the panel's, and the tap is inside both.
    MakeImage(panel, "label", {}, {100, 100});
    Tap(Screen({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"panel.down", "panel.up", "panel.click"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereSendsUpToThePressedObjectButNoClick) {
    Canvas* canvas = MakeCanvas();
    MakeImage(canvas->gameObject(), "a", {-100, 0}, {100, 100})
        ->gameObject()
        .AddComponent<PointerLog>(&log);
    MakeImage(canvas->gameObject(), "b", {100, 0}, {100, 100})
        ->gameObject()
        .AddComponent<PointerLog>(&log);
    // Each input is followed by a frame, so the press, the move and the release are handled
    // separately and in order.
    input.PointerDown(Screen({-100, 0}));
    Frames(1);
    input.PointerMove(Screen({100, 0}));
    Frames(1);
    input.PointerUp();
    Frames(1);
    // The 200-pixel move starts the drag and sends its first drag event in the same frame.
    // Everything stays with the pressed object: b hears nothing although the finger lifts over it,
    // and the end of the drag comes after the up.
    EXPECT_EQ(log, (std::vector<std::string>{"a.down", "a.begin", "a.drag", "a.up", "a.end"}));
}

TEST_F(EventSystemTest, ASmallMoveStaysAClickAndAFarMoveBecomesADrag) {
    Canvas* canvas = MakeCanvas();
    MakeImage(canvas->gameObject(), "pad", {}, {300, 300})
        ->gameObject()
        .AddComponent<PointerLog>(&log);
    input.PointerDown(Screen({0, 0}));
    Frames(1);
    // The distance is about 7.1 pixels, so no drag events appear and the click goes through.
    input.PointerMove(Screen({5, 5}));  // inside the 10-pixel threshold
    Frames(1);
    input.PointerUp();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"pad.down", "pad.up", "pad.click"}));
    // Starts the second gesture with an empty log, so its events can be compared on their own.
    log.clear();
    input.PointerDown(Screen({0, 0}));
    Frames(1);
    input.PointerMove(Screen({0, 30}));
    Frames(1);
    // The drag has already begun, so this move adds only another drag event, not a second begin.
    input.PointerMove(Screen({0, 40}));
    Frames(1);
    input.PointerUp();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"pad.down", "pad.begin", "pad.drag", "pad.drag",
                                             "pad.up", "pad.click", "pad.end"}))
        << "released over the object that took the press, so it still clicks";
}

TEST_F(EventSystemTest, ACanceledTouchReleasesWithoutAClick) {
    Canvas* canvas = MakeCanvas();
    MakeImage(canvas->gameObject(), "pad", {}, {300, 300})
        ->gameObject()
        .AddComponent<PointerLog>(&log);
    input.PointerDown(Screen({0, 0}));
    Frames(1);
    // The position is still over the pad, where an ordinary release would click; only the cancel
    // kind prevents it. The up is still sent, so a handler that reacted to the press can let go.
    input.Enqueue({PointerEventKind::Cancel, Screen({0, 0}), 0});
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"pad.down", "pad.up"}));
}

TEST_F(EventSystemTest, AHandlerThatDestroysItsObjectDoesNotBreakTheRouting) {
    Canvas* canvas = MakeCanvas();
    GameObject& target = MakeImage(canvas->gameObject(), "target", {}, {100, 100})->gameObject();
    auto* trigger = target.AddComponent<EventTrigger>();
    // The listener destroys the object in the middle of its own event. The rest of the tap then
    // has to cope with a pressed object that no longer exists.
    trigger->Add(EventTriggerType::PointerDown).AddListener([&](PointerEventData&) {
        DestroyImmediate(target);
    });
    Tap(Screen({0, 0}));
    Frames(1);
    // Getting here without a crash is half the test; the other half is that the destroyed image is
    // gone from the hit test.
    EXPECT_EQ(TopAt(Screen({0, 0})), "none");
}

TEST_F(EventSystemTest, TheEventTriggerOfATouchAreaGetsDownAndUpWhereverTheFingerLifts) {
    Canvas* canvas = MakeCanvas();
    // Covers the full width and heights -500 to -100, so the button at 300 lies outside it.
    GameObject& area =
        MakeImage(canvas->gameObject(), "touchArea", {0, -300}, {750, 400})->gameObject();
    auto* trigger = area.AddComponent<EventTrigger>();
    bool cutting = false;
    trigger->Add(EventTriggerType::PointerDown).AddListener([&](PointerEventData&) {
        cutting = true;
    });
    // Records where the finger lifted, to show that the event carries the release position and not
    // that of the press.
    trigger->Add(EventTriggerType::PointerUp).AddListener([&](PointerEventData& e) {
        cutting = false;
        log.push_back("up at " + std::to_string(static_cast<int>(e.position.y)));
    });
    MakeImage(canvas->gameObject(), "button", {0, 300}, {100, 100});

    // The press belongs to the button's side of the screen. Its release must not reach the area
    // either, which the single log entry at the end confirms.
    input.PointerDown(Screen({0, 300}));  // begins outside the area: no cutting
    Frames(1);
    EXPECT_FALSE(cutting);
    input.PointerUp();
    Frames(1);
    input.PointerDown(Screen({0, -300}));
    Frames(1);
    EXPECT_TRUE(cutting);
    input.PointerMove(Screen({0, 300}));  // dragged off the area, over the button
    Frames(1);
    EXPECT_TRUE(cutting);
    input.PointerUp();
    Frames(1);
    EXPECT_FALSE(cutting);
    // One entry only, from the second gesture: 667 + 300 = 967 pixels, far outside the area that
    // received it.
    EXPECT_EQ(log, (std::vector<std::string>{"up at 967"}));
}

TEST_F(EventSystemTest, APressOnASelectableSelectsItAndAPressElsewhereClearsIt) {
    Canvas* canvas = MakeCanvas();
    GameObject* es = Make("EventSystem");
    auto* system = es->AddComponent<EventSystem>();
    // Adding the component is enough to make it the current event system.
    ASSERT_EQ(EventSystem::current(), system);
    GameObject& button = MakeImage(canvas->gameObject(), "button", {}, {100, 100})->gameObject();
    button.AddComponent<Button>();
    button.setLayer(5);
    // A plain image with nothing selectable on it: it is hit like the button, but pressing it
    // clears the selection.
    MakeImage(canvas->gameObject(), "backdrop", {0, 300}, {100, 100});

    input.PointerDown(Screen({0, 0}));
    Frames(1);
    EXPECT_EQ(system->currentSelectedGameObject(), &button);
    EXPECT_TRUE(system->IsPointerOverGameObject());
    input.PointerUp();
    Frames(1);
    EXPECT_FALSE(system->IsPointerOverGameObject()) << "a lifted finger is over nothing";
    Tap(Screen({0, 300}));
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
    // An empty spot separates a finger that is down from one that is over something; only the
    // second counts.
    input.PointerDown(Screen({-300, -600}));  // nothing there
    Frames(1);
    EXPECT_FALSE(system->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, TheMouseIsRoutedWhenNoFingerTouches) {
    Canvas* canvas = MakeCanvas();
    MakeImage(canvas->gameObject(), "pad", {}, {100, 100})
        ->gameObject()
        .AddComponent<PointerLog>(&log);
    // Only moved, not pressed. A mouse has a position without a button held, so it can be over an
    // object where a lifted finger cannot.
    input.PointerMove(Screen({0, 0}), PointerEvent::kMouseLeft);
    Frames(1);
    EXPECT_TRUE(UIService::Current().pointers().IsPointerOverGameObject()) << "hovering counts";
    Tap(Screen({0, 0}), PointerEvent::kMouseLeft);
    EXPECT_EQ(log, (std::vector<std::string>{"pad.down", "pad.up", "pad.click"}));
}

TEST_F(EventSystemTest, ObjectsResolveToTheirScreenCentreForScripts) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect(canvas->gameObject(), "box", {}, {100, 40});
    box->setAnchors({1, 1}, {1, 1});
    // Anchor and pivot are both the top right corner, so the offset puts that corner at (740,
    // 1324) on a 750 by 1334 screen. The centre is half the size further in: (740 - 50, 1324 - 20)
    // = (690, 1304).
    box->setPivot({1, 1});
    box->setAnchoredPosition({-10, -10});
    EXPECT_EQ(input.objectToScreen(box->gameObject()), (Vector2{690, 1304}));
    // An object outside the interface gives no point at all, so a caller has to handle the empty
    // result.
    EXPECT_EQ(input.objectToScreen(*Make("plain")), std::nullopt);
}

}  // namespace
