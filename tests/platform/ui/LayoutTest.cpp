// Automatic layout: rows, columns and grids, fitting to content, and a group derived from the
// layout base the way game code writes one.
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/ui/UIFixture.h"

using namespace engine;

namespace {

// Child rectangles as (left, top, width, height) measured from the group's top-left corner,
// y downward, so that expectations read like the screen.
struct Box {
    float left, top, width, height;
    // Equality is exact on all four floats, so a table row needs expected values that the layout
    // reaches without rounding.
    bool operator==(const Box&) const = default;
};

// GoogleTest picks this operator up to print boxes when a comparison fails; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << ")";
}

// Turns world corners into boxes, in child order. Corner 0 is the bottom left, 1 the top left and
// 2 the top right. Inactive children are skipped, so a result can be shorter than the child list,
// but a child that the layout ignores would still be listed.
std::vector<Box> Boxes(const RectTransform& group) {
    const auto g = group.GetWorldCorners();  // the group's top-left is corner 1
    std::vector<Box> out;
    for (const auto& child : group.gameObject().children()) {
        if (!child->activeSelf()) {
            continue;
        }
        const auto c = child->GetComponent<RectTransform>()->GetWorldCorners();
        // World y grows upward, so the top offset is the group's y minus the child's. A child 5
        // below the group's top edge gives 5, not −5.
        out.push_back({c[1].x - g[1].x, g[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y});
    }
    return out;
}

struct ChildSpec {
    Vector2 size;          // own size (used when the group does not control it)
    float preferredWidth;  // layout element values; −1 for none
    float preferredHeight;
    float flexibleWidth;
};

struct LayoutCase {
    const char* name;
    // Called after the children exist. It adds the group component and sets it up, which keeps the
    // test body the same for rows, columns and grids.
    std::function<void(GameObject& group)> makeGroup;
    Vector2 groupSize;
    std::vector<ChildSpec> children;
    std::vector<Box> expected;
};

class LayoutTable : public uitest::UITest, public ::testing::WithParamInterface<LayoutCase> {};

// Builds the group's rectangle and its children first, then adds the layout component, and lets
// one frame do the layout before comparing.
TEST_P(LayoutTable, PlacesTheChildren) {
    const LayoutCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    RectTransform* group = MakeRect(canvas->gameObject(), "group", {}, c.groupSize);
    int i = 0;
    for (const ChildSpec& spec : c.children) {
        RectTransform* child =
            MakeRect(group->gameObject(), "child" + std::to_string(i++), {}, spec.size);
        // Every child gets a layout element, also in rows that don't need one. A value of −1
        // leaves that property unset, so such a child counts with its own size or with none.
        auto* element = child->gameObject().AddComponent<LayoutElement>();
        element->setPreferredWidth(spec.preferredWidth);
        element->setPreferredHeight(spec.preferredHeight);
        element->setFlexibleWidth(spec.flexibleWidth);
    }
    c.makeGroup(group->gameObject());
    Frames(1);
    EXPECT_EQ(Boxes(*group), c.expected);
}

// The control and expand flags each apply to both axes, so a case can't set width and height
// apart. Padding is given as left, right, top, bottom: {10, 10, 5, 5} starts the first child at 10
// across and 5 down.
void Horizontal(GameObject& g, RectOffset padding, float spacing, bool control, bool expand,
                TextAnchor align = TextAnchor::UpperLeft) {
    auto* h = g.AddComponent<HorizontalLayoutGroup>();
    h->setPadding(padding);
    h->setSpacing(spacing);
    h->setChildControlWidth(control);
    h->setChildControlHeight(control);
    h->setChildForceExpandWidth(expand);
    h->setChildForceExpandHeight(expand);
    h->setChildAlignment(align);
}

void Vertical(GameObject& g, RectOffset padding, float spacing, bool control, bool expand,
              TextAnchor align = TextAnchor::UpperLeft) {
    auto* v = g.AddComponent<VerticalLayoutGroup>();
    v->setPadding(padding);
    v->setSpacing(spacing);
    v->setChildControlWidth(control);
    v->setChildControlHeight(control);
    v->setChildForceExpandWidth(expand);
    v->setChildForceExpandHeight(expand);
    v->setChildAlignment(align);
}

// In the first row the second child starts at 10 + 50 + 4 = 64. In the flexible row the preferred
// widths take 100 of 300, and the other 200 is split 1 to 3: 50 + 50 = 100 and 50 + 150 = 200.
// Without expansion the controlled height stays at the preferred 20. The first column puts its
// second child at 8 + 20 + 6 = 34.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTable,
    ::testing::Values(
        LayoutCase{"row_of_own_sizes",
                   [](GameObject& g) { Horizontal(g, {10, 10, 5, 5}, 4, false, false); },
                   {300, 100},
                   {{{50, 20}, -1, -1, -1}, {{60, 30}, -1, -1, -1}},
                   {{10, 5, 50, 20}, {64, 5, 60, 30}}},
        LayoutCase{"row_centred_without_flexible_space",
                   [](GameObject& g) {
                       // The two children take 100 of 300, so the row starts at (300 − 100) / 2 =
                       // 100. Each child is centred by its own height: the 20 high one at 40, the
                       // 40 high one at 30.
                       Horizontal(g, {}, 0, false, false, TextAnchor::MiddleCenter);
                   },
                   {300, 100},
                   {{{50, 20}, -1, -1, -1}, {{50, 40}, -1, -1, -1}},
                   {{100, 40, 50, 20}, {150, 30, 50, 40}}},
        LayoutCase{"row_controlled_and_expanded",
                   [](GameObject& g) { Horizontal(g, {}, 10, true, true); },
                   {310, 100},
                   {{{0, 0}, 50, 20, -1}, {{0, 0}, 100, 20, -1}},
                   // 160 of 310 wanted; 150 left over is shared evenly (flexible 1 each).
                   {{0, 0, 125, 100}, {135, 0, 175, 100}}},
        LayoutCase{"row_flexible_share",
                   [](GameObject& g) { Horizontal(g, {}, 0, true, false); },
                   {300, 100},
                   {{{0, 0}, 50, 20, 1}, {{0, 0}, 50, 20, 3}},
                   {{0, 0, 100, 20}, {100, 0, 200, 20}}},
        LayoutCase{"column_of_own_sizes",
                   [](GameObject& g) { Vertical(g, {0, 0, 8, 0}, 6, false, false); },
                   {100, 300},
                   {{{40, 20}, -1, -1, -1}, {{40, 30}, -1, -1, -1}},
                   {{0, 8, 40, 20}, {0, 34, 40, 30}}},
        LayoutCase{"column_controlled_widths",
                   [](GameObject& g) { Vertical(g, {5, 5, 0, 0}, 0, true, false); },
                   {100, 300},
                   {{{0, 0}, 30, 20, 1}, {{0, 0}, 30, 40, -1}},
                   // A flexible child fills the width; the other keeps its preferred width.
                   {{5, 0, 90, 20}, {5, 20, 30, 40}}},
        LayoutCase{"grid_flexible",
                   [](GameObject& g) {
                       // Three columns fit exactly, as 3 × 100 + 2 × 10 = 320, and the fourth cell
                       // wraps to 50 + 5 = 55. A column count that rounded down too early would
                       // give two columns here.
                       auto* grid = g.AddComponent<GridLayoutGroup>();
                       grid->setCellSize({100, 50});
                       grid->setSpacing({10, 5});
                   },
                   {320, 200},
                   {{}, {}, {}, {}},
                   {{0, 0, 100, 50}, {110, 0, 100, 50}, {220, 0, 100, 50}, {0, 55, 100, 50}}},
        LayoutCase{"grid_two_columns_from_the_upper_right",
                   [](GameObject& g) {
                       // Two columns take 200 of 320 and are aligned right, so they span 120 to
                       // 320. The start corner then puts the first cell in the right column at
                       // 220, and filling runs leftward.
                       auto* grid = g.AddComponent<GridLayoutGroup>();
                       grid->setCellSize({100, 50});
                       grid->setConstraint(GridConstraint::FixedColumnCount);
                       grid->setConstraintCount(2);
                       grid->setStartCorner(GridCorner::UpperRight);
                       grid->setChildAlignment(TextAnchor::UpperRight);
                   },
                   {320, 200},
                   {{}, {}, {}},
                   {{220, 0, 100, 50}, {120, 0, 100, 50}, {220, 50, 100, 50}}},
        LayoutCase{"grid_columns_first",
                   [](GameObject& g) {
                       // With a vertical start axis a column is filled before the next one opens:
                       // two rows are allowed, so the third cell begins the second column at 50.
                       auto* grid = g.AddComponent<GridLayoutGroup>();
                       grid->setCellSize({50, 50});
                       grid->setStartAxis(GridAxis::Vertical);
                       grid->setConstraint(GridConstraint::FixedRowCount);
                       grid->setConstraintCount(2);
                   },
                   {300, 300},
                   {{}, {}, {}},
                   {{0, 0, 50, 50}, {0, 50, 50, 50}, {50, 0, 50, 50}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST, so the UITest fixture is not set up. Adding components to a detached object and
// setting its text must work without it.
TEST(LayoutTemplates, LabelsOfATemplateCanBeSetBeforeTheEngineRuns) {
    auto label = GameObject::CreateDetached("label");
    label->AddComponent<RectTransform>();
    label->AddComponent<LayoutElement>()->setPreferredWidth(30);
    EXPECT_NO_THROW(label->AddComponent<Text>()->setText("ready"));
}

class LayoutTest : public uitest::UITest {
  protected:
    Canvas* canvas = MakeCanvas();
};

TEST_F(LayoutTest, AGridOfZeroSizedCellsPutsThemAllInOneRow) {
    RectTransform* grid = MakeRect(canvas->gameObject(), "grid", {}, {300, 300});
    auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
    // With no cell width and no spacing, dividing the available width by the step gives no usable
    // column count. The group still has to end with every cell at the top and a preferred height
    // of zero.
    g->setCellSize({0, 0});
    for (int i = 0; i < 3; ++i) {
        MakeRect(grid->gameObject(), "cell", {}, {});
    }
    Frames(1);
    for (const Box& b : Boxes(*grid)) {
        EXPECT_EQ(b.top, 0.0f);
    }
    EXPECT_FLOAT_EQ(g->preferredHeight(), 0.0f);
}

TEST_F(LayoutTest, AFittedColumnTakesItsPreferredHeightAndFollowsNewChildren) {
    RectTransform* list = MakeRect(canvas->gameObject(), "list", {}, {200, 10});
    // With the pivot on the top edge the list grows downward when the fitter changes its height,
    // so the top edge stays put.
    list->setPivot({0.5f, 1.0f});
    auto* column = list->gameObject().AddComponent<VerticalLayoutGroup>();
    column->setPadding({0, 0, 10, 10});
    column->setSpacing(5);
    // Keeps the rows at their preferred heights instead of sharing out spare height among them.
    column->setChildForceExpandHeight(false);
    list->gameObject().AddComponent<ContentSizeFitter>()->setVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) {
        auto* label =
            MakeRect(list->gameObject(), "item", {}, {})->gameObject().AddComponent<Text>();
        label->setFontSize(20);
        label->setText("line");
    }
    Frames(1);
    // A line counts as high as its font size under this fixture, so three lines of 20, two gaps
    // and the padding make 90.
    EXPECT_FLOAT_EQ(column->preferredHeight(), 10 + 20 * 3 + 5 * 2 + 10);
    EXPECT_FLOAT_EQ(list->rect().height, 90.0f);
    // No font size is set here, so the label has the default of 14. It adds that and one more gap:
    // 90 + 5 + 14 = 109.
    MakeRect(list->gameObject(), "late", {}, {})->gameObject().AddComponent<Text>()->setText("x");
    Frames(1);
    EXPECT_FLOAT_EQ(list->rect().height, 90.0f + 5 + 14) << "a new child is noticed";
    // The hidden child was 20 high and takes one gap with it, hence the 25 less.
    list->gameObject().child(0)->SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(list->rect().height, 90.0f + 5 + 14 - 25) << "so is a hidden one";
}

TEST_F(LayoutTest, ForceRebuildLaysOutAtOnce) {
    RectTransform* row = MakeRect(canvas->gameObject(), "row", {}, {300, 50});
    row->gameObject().AddComponent<HorizontalLayoutGroup>();
    RectTransform* a = MakeRect(row->gameObject(), "a", {}, {});
    MakeRect(row->gameObject(), "b", {}, {});
    // No frame runs in this test, so the width can only come from this call. Two empty children
    // share 300 evenly, which also shows that a new row expands its children by default.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    EXPECT_FLOAT_EQ(a->rect().width, 150.0f);
}

TEST_F(LayoutTest, IgnoredChildrenKeepTheirPlace) {
    RectTransform* row = MakeRect(canvas->gameObject(), "row", {}, {300, 50});
    row->gameObject().AddComponent<HorizontalLayoutGroup>();
    MakeRect(row->gameObject(), "a", {}, {});
    RectTransform* badge = MakeRect(row->gameObject(), "badge", {77, 0}, {10, 10});
    // The ignored child keeps its position and also takes no share: the other child gets the full
    // 300 rather than half of it.
    badge->gameObject().AddComponent<LayoutElement>()->setIgnoreLayout(true);
    Frames(1);
    EXPECT_EQ(badge->anchoredPosition(), (Vector2{77, 0}));
    EXPECT_FLOAT_EQ(row->gameObject().child(0)->GetComponent<RectTransform>()->rect().width, 300);
}

TEST_F(LayoutTest, TheHighestPriorityElementDecidesTheSize) {
    RectTransform* rect = MakeRect(canvas->gameObject(), "label", {}, {});
    auto* text = rect->gameObject().AddComponent<Text>();
    text->setFontSize(10);
    // Four characters at font size 10 measure 5 each, half the font size.
    text->setText("abcd");  // 20 wide
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rect), 20.0f);
    auto* element = rect->gameObject().AddComponent<LayoutElement>();
    element->setPreferredWidth(5);  // priority 1 beats the text's 0
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rect), 5.0f);
    // The preferred width is still 5, but the result is the larger of minimum and preferred, so 8
    // wins.
    element->setMinWidth(8);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rect), 8.0f) << "never below the minimum";
}

// Two columns of cells of different heights, each cell going to the shorter column; the group
// takes the height of the taller column. Written against the layout base as game code would.
class MasonryLayoutGroup : public LayoutGroup {
  public:
    // Anything below 2 is treated as one column, so zero or a negative count can't lead to a
    // division by zero.
    int columns = 2;
    float spacingX = 10;
    float spacingY = 10;
    // A result, not a setting: Layout writes the full height here, padding included.
    float contentHeight = 0;

    void CalculateLayoutInputVertical() override {}
    // Both passes run the whole layout. Repeating it at the same width gives the same result,
    // because positions follow from the width and the child heights, and those heights are written
    // back as they were used.
    void SetLayoutHorizontal() override { Layout(); }
    void SetLayoutVertical() override { Layout(); }
    // Reports no preferred height, as −1 does elsewhere in layout. Layout sets the group's own
    // height directly instead.
    float preferredHeight() const override { return -1; }

  private:
    // Keeps a running height for each column, places each child at the foot of the shortest one,
    // and finally resizes the group to the tallest.
    void Layout() {
        const float width = rectTransform().rect().width - padding_.horizontal();
        // Padding can use up the whole width. Leaving early keeps the children, the group height
        // and contentHeight as they were, rather than giving cells a zero or negative width.
        if (width <= 0) {
            return;
        }
        const int n = columns < 2 ? 1 : columns;
        const float w = (width - spacingX * (n - 1)) / n;
        std::vector<float> heights(n, 0.0f);
        bool any = false;
        for (RectTransform* child : rectChildren()) {
            float h = child->rect().height;
            // A child without a height of its own becomes a square cell as wide as the column.
            if (h <= 0) {
                h = w;
            }
            // min_element returns the first of equal values, so a tie goes to the leftmost column
            // and the first child lands in column 0.
            const int c = static_cast<int>(std::min_element(heights.begin(), heights.end()) -
                                           heights.begin());
            SetChildAlongAxis(*child, 0, padding_.left + c * (w + spacingX), w);
            SetChildAlongAxis(*child, 1, heights[c] + padding_.top, h);
            heights[c] += h + spacingY;
            any = true;
        }
        float tallest = *std::max_element(heights.begin(), heights.end());
        // Every placed child added a gap below itself, so the last one is taken off again. Without
        // children no gap was added, and the height is just the padding.
        if (any) {
            tallest = std::max(0.0f, tallest - spacingY);
        }
        contentHeight = tallest + padding_.top + padding_.bottom;
        rectTransform().SetSizeWithCurrentAnchors(RectAxis::Vertical, contentHeight);
    }
};

// The 50 high cell goes left and makes that column 60 with its gap. The 30 goes right and makes
// 40, so the last cell also goes right, at 40 + 7 = 47, and makes 90. Taking off the last gap
// leaves 80, and the padding brings the wall to 90.
TEST_F(LayoutTest, AGroupDerivedFromTheLayoutBaseLaysOutItsChildren) {
    RectTransform* wall = MakeRect(canvas->gameObject(), "wall", {}, {230, 10});
    wall->setPivot({0.5f, 1.0f});
    for (float h : {50.0f, 30.0f, 40.0f}) {
        // The width of 1 is a throwaway value: the group replaces it with the column width of 100
        // but reads the height.
        MakeRect(wall->gameObject(), "cell", {}, {1, h});
    }
    auto* masonry = wall->gameObject().AddComponent<MasonryLayoutGroup>();
    masonry->setPadding({10, 10, 7, 3});  // inner width 210: columns 100 wide
    Frames(2);
    EXPECT_EQ(Boxes(*wall),
              (std::vector<Box>{{10, 7, 100, 50}, {120, 7, 100, 30}, {120, 47, 100, 40}}));
    EXPECT_FLOAT_EQ(masonry->contentHeight, 80 + 7 + 3);
    EXPECT_FLOAT_EQ(wall->rect().height, 90.0f);
}

}  // namespace
