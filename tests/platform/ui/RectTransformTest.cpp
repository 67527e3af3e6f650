// Rectangles inside their parents: anchors and pivot, size changes, the Transform they drive,
// and screen points mapped into them.
#include "platform/ui/RectTransformUtility.h"
#include "tests/platform/ui/UIFixture.h"

using namespace engine;

namespace {

// Checks how anchors, pivot, size delta and anchored position turn into a rectangle's local rect
// and its Transform position, and how screen points map back into it. Layout tests mostly hang
// children under the 200 × 100 rectangle from Parent(), change one side of the relation and read
// the other. That parent starts at the origin with its edges at ±100 and ±50, so expected numbers
// can be worked out by hand. Two value tables cover the layout formula and the screen mapping,
// while small listener components watch the size reports sent during layout.
class RectTransformTest : public uitest::UITest {
  protected:
    // A 200 × 100 parent whose pivot is its centre.
    RectTransform* Parent() {
        GameObject* go = Make("parent");
        auto* rt = go->AddComponent<RectTransform>();
        rt->setSizeDelta({200, 100});
        return rt;
    }
};

// Counts size reports.
class SizeListener : public Component {
  public:
    // Runs from the moment the component is added and is never reset, so add the listener after
    // the setup calls that resize the object.
    int changes = 0;
    void OnRectTransformDimensionsChange() override { ++changes; }
};

// The expected values follow one formula per axis. Size is parent size × (anchorMax − anchorMin) +
// sizeDelta, and the rect starts at −pivot × size. The local position is the parent's minimum edge
// + parent size × the anchor point + anchoredPosition, where the anchor point lies between
// anchorMin and anchorMax at the pivot's fraction.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;              // local, relative to the pivot
    Vector2 localPosition;  // in the parent, whose rect is (−100, −50, 200, 100)
};

class RectTable : public RectTransformTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTable, AnchorsPivotAndSizeGiveTheRectAndThePosition) {
    const RectCase& c = GetParam();
    RectTransform* parent = Parent();
    // Position and size start at zero; the four setters below replace them with the case's values
    // before anything is read.
    RectTransform* child = MakeRect(parent->gameObject(), "child", {}, {});
    child->setAnchors(c.anchorMin, c.anchorMax);
    child->setPivot(c.pivot);
    child->setSizeDelta(c.sizeDelta);
    child->setAnchoredPosition(c.anchoredPosition);
    const Rect r = child->rect();
    // A tolerance is needed because fractions such as 0.1f and 0.9f have no exact binary form, so
    // the strip's height of 100 × (0.9 − 0.1) may miss 80 by a rounding error.
    EXPECT_NEAR(r.x, c.rect.x, 1e-4f);
    EXPECT_NEAR(r.y, c.rect.y, 1e-4f);
    EXPECT_NEAR(r.width, c.rect.width, 1e-4f);
    EXPECT_NEAR(r.height, c.rect.height, 1e-4f);
    const Vector3 local = child->transform().localPosition();
    EXPECT_NEAR(local.x, c.localPosition.x, 1e-4f);
    EXPECT_NEAR(local.y, c.localPosition.y, 1e-4f);
    // Layout must leave the input as it was set: the position is derived from it, not the other
    // way round.
    EXPECT_EQ(child->anchoredPosition(), c.anchoredPosition);
}

// Take "stretched": the width is 200 × (1 − 0) − 20 = 180 and the height 100 − 10 = 90, so with a
// centred pivot the rect starts at (−90, −45). In "top_left_anchor" the anchor is the corner
// (−100, 50), and adding (10, −10) gives (−90, 40). The names become part of the test names, so
// keep them unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RectTable,
                         ::testing::Values(RectCase{"centred",
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {40, 20},
                                                    {0, 0},
                                                    {-20, -10, 40, 20},
                                                    {0, 0}},
                                           RectCase{"bottom_left_pivot",
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {40, 20},
                                                    {5, 5},
                                                    {0, 0, 40, 20},
                                                    {5, 5}},
                                           RectCase{"top_left_anchor",
                                                    {0, 1},
                                                    {0, 1},
                                                    {0, 1},
                                                    {40, 20},
                                                    {10, -10},
                                                    {0, -20, 40, 20},
                                                    {-90, 40}},
                                           RectCase{"stretched",
                                                    {0, 0},
                                                    {1, 1},
                                                    {0.5f, 0.5f},
                                                    {-20, -10},
                                                    {0, 0},
                                                    {-90, -45, 180, 90},
                                                    {0, 0}},
                                           RectCase{"stretched_with_pivot",
                                                    {0, 0},
                                                    {1, 1},
                                                    {0, 0},
                                                    {0, 0},
                                                    {0, 0},
                                                    {0, 0, 200, 100},
                                                    {-100, -50}},
                                           RectCase{"horizontal_band",
                                                    {0, 0.5f},
                                                    {1, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 30},
                                                    {0, 10},
                                                    {-100, -15, 200, 30},
                                                    {0, 10}},
                                           RectCase{"safe_area_strip",
                                                    {0, 0.1f},
                                                    {1, 0.9f},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {0, 0},
                                                    {-100, -40, 200, 80},
                                                    {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, AParentResizeReLaysStretchedChildrenAndReportsOnlyRealChanges) {
    RectTransform* parent = Parent();
    RectTransform* stretched = MakeRect(parent->gameObject(), "stretched", {}, {});
    stretched->setAnchors({0, 0}, {1, 1});
    // With a zero size delta the size is exactly the span between the anchors, here the whole
    // parent.
    stretched->setSizeDelta({0, 0});
    RectTransform* fixed = MakeRect(parent->gameObject(), "fixed", {}, {30, 30});
    // Both anchors sit on the top right corner, so the span is zero and the size stays 30 × 30
    // whatever the parent does.
    fixed->setAnchors({1, 1}, {1, 1});
    fixed->setAnchoredPosition({-15, -15});
    // The listeners come after the setup above, so the counts cover only the parent's resizes.
    auto* stretchedListener = stretched->gameObject().AddComponent<SizeListener>();
    auto* fixedListener = fixed->gameObject().AddComponent<SizeListener>();

    parent->setSizeDelta({400, 300});
    EXPECT_EQ(stretched->rect().size(), (Vector2{400, 300}));
    // Width and height both changed, yet one resize of the parent gives one report, not one per
    // axis.
    EXPECT_EQ(stretchedListener->changes, 1);
    EXPECT_EQ(fixedListener->changes, 0) << "its size did not change";
    EXPECT_EQ(fixed->anchoredPosition(), (Vector2{-15, -15})) << "anchored position is kept";
    // The corner of a 400 × 300 parent is at (200, 150), and the offset of −15 on both axes leads
    // to (185, 135).
    EXPECT_EQ(fixed->transform().localPosition(), (Vector3{185, 135, 0})) << "and it follows "
                                                                             "the corner";
    parent->setSizeDelta({400, 300});
    EXPECT_EQ(stretchedListener->changes, 1) << "setting the same size reports nothing";
}

// Destroys its own object when its rectangle changes size.
class SelfDestroyer : public Component {
  public:
    // The object is gone before this call returns, so the layout pass that made the call must not
    // touch the rectangle or its children afterwards.
    void OnRectTransformDimensionsChange() override { DestroyImmediate(gameObject()); }
};

// The doomed child is stretched, so resizing the parent changes its size and triggers the
// destruction in the middle of the parent's layout.
TEST_F(RectTransformTest, AListenerMayDestroyItsObjectWhileTheLayoutRuns) {
    RectTransform* parent = Parent();
    RectTransform* doomed = MakeRect(parent->gameObject(), "doomed", {}, {});
    doomed->setAnchors({0, 0}, {1, 1});
    // Gives the destroyed rectangle a child of its own, so a pass that went on down into it would
    // reach a dead object.
    MakeRect(doomed->gameObject(), "grandchild", {}, {});
    // Added only after setAnchors, because stretching the rectangle already changes its size and
    // would destroy it during setup.
    doomed->gameObject().AddComponent<SelfDestroyer>();
    // Added after the doomed child, so it is the one at risk of being skipped when the child list
    // shrinks during the pass.
    RectTransform* sibling = MakeRect(parent->gameObject(), "sibling", {}, {10, 10});
    sibling->setAnchors({1, 1}, {1, 1});
    parent->setSizeDelta({300, 300});
    EXPECT_EQ(parent->gameObject().childCount(), 1);
    // Half of the new 300 × 300 size puts the top right corner at (150, 150), which a skipped
    // sibling would not have reached.
    EXPECT_EQ(sibling->transform().localPosition(), (Vector3{150, 150, 0}))
        << "the next sibling is still laid out";
}

// The link works in both directions: a write to the Transform is turned back into an anchored
// position, and later layouts start from that.
TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* parent = Parent();
    RectTransform* child = MakeRect(parent->gameObject(), "child", {}, {20, 20});
    child->setAnchors({1, 0.5f}, {1, 0.5f});
    child->setAnchoredPosition({0, 0});
    child->transform().setLocalPosition({700, 0, 0});  // like a tween of the local position
    // The anchor is the middle of the right edge, at x = 100, so a local x of 700 is 600 away from
    // it.
    EXPECT_EQ(child->anchoredPosition(), (Vector2{600, 0}));
    parent->setSizeDelta({300, 100});  // the anchor moves 50 to the right
    // The anchor is now at x = 150 and the kept offset of 600 gives 750. Without the update of the
    // anchored position, the resize would have thrown the move away.
    EXPECT_EQ(child->transform().localPosition(), (Vector3{750, 0, 0}));
}

TEST_F(RectTransformTest, AnObjectThatBecomesARectangleKeepsItsPosition) {
    GameObject* parent = &Parent()->gameObject();
    auto owned = GameObject::CreateDetached("moved");
    owned->transform().setLocalPosition({12, 34, 5});
    // Taken before the move below, which empties the owning pointer; the object itself lives on
    // under its parent.
    GameObject* go = owned.get();
    parent->AddChild(std::move(owned));
    // The object gets its rectangle only here, after it has been positioned and parented, so the
    // anchored position has to be worked out from the existing Transform.
    auto& rt = RectTransform::Of(*go);
    EXPECT_EQ(go->transform().localPosition(), (Vector3{12, 34, 5}));
    // The new rectangle is anchored at the parent's centre, which is the parent's origin, so x and
    // y carry over unchanged. The depth of 5 stays in the Transform alone.
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{12, 34}));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndInsetsFromEdges) {
    RectTransform* parent = Parent();
    RectTransform* child = MakeRect(parent->gameObject(), "child", {}, {});
    child->setAnchors({0, 0}, {1, 1});
    child->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 50);
    child->SetSizeWithCurrentAnchors(RectAxis::Vertical, 120);
    EXPECT_EQ(child->rect().size(), (Vector2{50, 120}));
    // The anchors stay stretched, so the size delta makes up the difference: 50 − 200 = −150 and
    // 120 − 100 = 20.
    EXPECT_EQ(child->sizeDelta(), (Vector2{-150, 20}));

    // Unlike the calls above, this one moves the anchors: both vertical ones go to the top edge,
    // so the height of 30 no longer depends on the parent's.
    child->SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 30);
    EXPECT_EQ(child->anchorMin().y, 1.0f);
    EXPECT_EQ(child->anchorMax().y, 1.0f);
    EXPECT_EQ(child->rect().height, 30.0f);
    const auto corners = child->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[1].y, 40.0f) << "top edge 10 below the parent's top at 50";
}

TEST_F(RectTransformTest, OffsetsMoveSingleEdges) {
    RectTransform* parent = Parent();
    RectTransform* child = MakeRect(parent->gameObject(), "child", {}, {});
    child->setAnchors({0, 0}, {1, 1});
    child->setSizeDelta({0, 0});
    // The minimum offset is measured from the lower left anchor and the maximum from the upper
    // right one, so moving an edge inwards takes a positive minimum but a negative maximum.
    child->setOffsetMin({10, 5});
    child->setOffsetMax({-20, -15});
    // 200 − 10 − 20 = 170 and 100 − 5 − 15 = 80. Each call must leave the opposite edge where it
    // was.
    EXPECT_EQ(child->rect().size(), (Vector2{170, 80}));
    const auto corners = child->GetWorldCorners();
    EXPECT_EQ(corners[0], (Vector3{-90, -45, 0}));
    EXPECT_EQ(corners[2], (Vector3{80, 35, 0}));
}

TEST_F(RectTransformTest, WorldCornersFollowScaleAndPosition) {
    RectTransform* parent = Parent();
    parent->transform().setPosition({100, 200, 0});
    parent->transform().setLocalScale({2, 2, 1});
    // The corners run clockwise from the bottom left: bottom left, top left, top right, bottom
    // right. Scale 2 turns the half size of 100 × 50 into 200 × 100 around (100, 200).
    const auto corners = parent->GetWorldCorners();
    EXPECT_EQ(corners[0], (Vector3{-100, 100, 0}));
    EXPECT_EQ(corners[1], (Vector3{-100, 300, 0}));
    EXPECT_EQ(corners[2], (Vector3{300, 300, 0}));
    EXPECT_EQ(corners[3], (Vector3{300, 100, 0}));
}

// The expected point is the offset from the screen centre, divided by the canvas scale, minus the
// box's position of (50, 100).
struct ScreenPointCase {
    const char* name;
    int screenW, screenH;
    Vector2 screen;
    Vector2 local;  // in a 100 × 100 rect at anchored (50, 100) from the canvas centre
};

class ScreenPointTable : public uitest::UITest,
                         public ::testing::WithParamInterface<ScreenPointCase> {};

TEST_P(ScreenPointTable, ScreenPointsMapIntoTheRectangle) {
    const ScreenPointCase& c = GetParam();
    // Set before the canvas is made, so it is scaled for this size from the start; the fixture's
    // destructor restores the usual one. The fixture's own Screen() helper does not get in the
    // way, since a name before :: is never looked up as a function.
    Screen::SetSize(c.screenW, c.screenH);
    Canvas* canvas = MakeCanvas();
    RectTransform* rect = MakeRect(canvas->gameObject(), "box", {50, 100}, {100, 100});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, c.screen, local));
    EXPECT_NEAR(local.x, c.local.x, 1e-3f);
    EXPECT_NEAR(local.y, c.local.y, 1e-3f);
    // Edges count at the minimum, not at the maximum.
    const bool inside = c.local.x >= -50 && c.local.x < 50 && c.local.y >= -50 && c.local.y < 50;
    // The table holds both kinds of edge: (−50, −50) counts as inside, while (50, 0) does not.
    EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*rect, c.screen), inside);
}

// For "double_width" the centre is (750, 1334), so the offset is (100, 200) in pixels and (50,
// 100) in canvas units, which is the middle of the box. "outside" shows that the mapping still
// succeeds beyond the rectangle.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenPointTable,
                         ::testing::Values(
                             // At the reference resolution canvas units are pixels.
                             ScreenPointCase{"reference_centre", 750, 1334, {425, 767}, {0, 0}},
                             ScreenPointCase{"reference_corner", 750, 1334, {375, 717}, {-50, -50}},
                             // Twice the width, matched on width: scale 2, so pixels are halved.
                             ScreenPointCase{"double_width", 1500, 2668, {850, 1534}, {0, 0}},
                             ScreenPointCase{
                                 "double_width_offset", 1500, 2668, {950, 1534}, {50, 0}},
                             ScreenPointCase{"outside", 750, 1334, {0, 0}, {-425, -767}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The conversion needs a canvas above the rectangle, and without one it reports failure through
// its return value.
TEST_F(RectTransformTest, ARectangleOnNoCanvasHasNoScreenPoint) {
    Vector2 local;
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*Parent(), {1, 1}, local));
}

}  // namespace
