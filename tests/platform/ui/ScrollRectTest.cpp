// Scroll views: the normalized position, dragging the content, and the change report.
#include "platform/ui/Button.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UIFixture.h"

using namespace engine;

namespace {

// Drives a vertical scroll view through its normalized position and through simulated pointer
// drags, then reads the content's anchored position and the reported values. SetUp builds the same
// view for each test, with clamped movement and no inertia, so that a drag gives an exact offset.
// Pointer input takes effect as frames run, so each press, move or release is followed by frames
// before anything is checked.
class ScrollRectTest : public uitest::UITest {
  protected:
    // Made while the fixture is constructed, after the base class has set the screen size and
    // before SetUp needs it as the parent.
    Canvas* canvas = MakeCanvas();
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> changes;

    // A 300 × 400 view over 300 × 1000 of content, top-aligned.
    void SetUp() override {
        // The view carries an image so that a press on it hits something; the content has no
        // graphic of its own.
        Image* view = MakeImage(canvas->gameObject(), "view", {}, {300, 400});
        scroll = view->gameObject().AddComponent<ScrollRect>();
        content = MakeRect(view->gameObject(), "content", {}, {300, 1000});
        content->setAnchors({0, 1}, {1, 1});
        // With anchors and pivot on the top edge, the content's anchored y is simply the distance
        // scrolled, from 0 at the top to 1000 − 400 = 600 at the end.
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, 1000});
        content->setAnchoredPosition({0, 0});
        scroll->setContent(content);
        scroll->setHorizontal(false);
        scroll->setMovementType(MovementType::Clamped);
        scroll->setInertia(false);
        scroll->onValueChanged().AddListener([this](Vector2 v) { changes.push_back(v); });
        Frames(1);
    }
};

TEST_F(ScrollRectTest, TheVerticalPositionRunsFromOneAtTheTopToZeroAtTheBottom) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->setVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600.0f);
    // Three quarters of the 600 hidden units lie above the view: (1 − 0.25) × 600 = 450.
    scroll->setVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 450.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsBoundsAndReportsTheChange) {
    input.PointerDown(Screen({0, 0}));
    Frames(1);
    input.PointerMove(Screen({0, 300}));  // finger up: content moves up, towards the end
    Frames(1);  // the drag starts here and the content keeps to the finger from the press
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300.0f);
    ASSERT_FALSE(changes.empty());
    // 300 of 600 units are scrolled, which leaves a position of 1 − 300 / 600 = 0.5.
    EXPECT_NEAR(changes.back().y, 0.5f, 1e-5f);
    input.PointerMove(Screen({0, 2000}));  // far past the end: clamped
    Frames(1);
    input.PointerUp();
    Frames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
    const auto reports = changes.size();
    Frames(3);
    EXPECT_EQ(changes.size(), reports) << "no report while nothing moves";
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterARelease) {
    scroll->setMovementType(MovementType::Elastic);
    input.PointerDown(Screen({0, 0}));
    Frames(1);
    input.PointerMove(Screen({0, -200}));  // pulled down past the top
    Frames(1);
    EXPECT_LT(content->anchoredPosition().y, 0.0f);
    EXPECT_GT(content->anchoredPosition().y, -200.0f) << "it follows less than the finger";
    input.PointerUp();
    // The return to the edge must not rely on inertia, which SetUp has switched off.
    Seconds(1.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ACellInTheListDoesNotClickWhenTheListIsDragged) {
    int clicks = 0;
    auto* cell = MakeImage(content->gameObject(), "cell", {0, -50}, {300, 100});
    cell->gameObject().AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    // Read from the laid-out cell, so the press lands on it wherever the content has put it.
    const Vector2 at = *RectTransformUtility::ScreenCenter(cell->rectTransform());
    input.PointerDown(at);
    Frames(1);
    input.PointerMove(at + Vector2{0, 60});
    Frames(1);
    // The finger comes back to where it went down, so the release is over the cell again and only
    // the drag in between can rule out the click. The content is back too, so the later tap at the
    // same point hits the cell.
    input.PointerMove(at);
    Frames(1);
    input.PointerUp();
    Frames(1);
    EXPECT_EQ(clicks, 0);
    Tap(at);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
