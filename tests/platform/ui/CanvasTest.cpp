// Canvas scale factors, the canvas rectangle over the screen, and world positions of overlay
// interface objects.
#include "tests/platform/ui/UIFixture.h"

using namespace engine;

namespace {

class CanvasTest : public uitest::UITest {};

// One row of the scaler table. Only the scale is stated; the canvas size follows from it as screen
// size divided by scale.
struct ScalerCase {
    const char* name;
    ScaleMode mode;
    ScreenMatchMode match;
    // 0 follows the width and 1 the height; values between blend the two.
    float matchWidthOrHeight;
    int screenW, screenH;
    float expected;
};

class ScalerTable : public uitest::UITest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerTable, GivesTheScaleFactorAndTheCanvasSize) {
    const ScalerCase& c = GetParam();
    Screen::SetSize(c.screenW, c.screenH);
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->setUiScaleMode(c.mode);
    scaler->setScreenMatchMode(c.match);
    scaler->setMatchWidthOrHeight(c.matchWidthOrHeight);
    // Set for every row so that a scaling mode which wrongly used it would show, as in the
    // reference row, which must stay at 1.
    scaler->setScaleFactor(2.0f);  // used by constant pixel size only
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
    const Vector2 size = canvas->rectTransform().rect().size();
    // For the 1080 by 2340 screen matched by width, the scale is 1080 / 750 = 1.44 and the canvas
    // measures 750 by 1625 units.
    EXPECT_NEAR(size.x, c.screenW / c.expected, 1e-2f);
    EXPECT_NEAR(size.y, c.screenH / c.expected, 1e-2f);
}

// A 1500 by 667 screen against the 750 by 1334 reference gives ratios of 2 for width and 0.5 for
// height. Expand takes the smaller, so the canvas is never less than the reference in either
// direction (3000 by 1334); shrink takes the larger (750 by 333.5). The half-way row gives sqrt(2
// * 0.5) = 1, where a plain average would give 1.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScalerTable,
    ::testing::Values(ScalerCase{"reference_screen", ScaleMode::ScaleWithScreenSize,
                                 ScreenMatchMode::MatchWidthOrHeight, 0, 750, 1334, 1.0f},
                      ScalerCase{"full_hd_width", ScaleMode::ScaleWithScreenSize,
                                 ScreenMatchMode::MatchWidthOrHeight, 0, 1080, 2340, 1.44f},
                      ScalerCase{"full_hd_height", ScaleMode::ScaleWithScreenSize,
                                 ScreenMatchMode::MatchWidthOrHeight, 1, 1080, 2340,
                                 2340.0f / 1334.0f},
                      // Half-way between ×2 and ×0.5 is ×1: the blend is geometric.
                      ScalerCase{"half_way", ScaleMode::ScaleWithScreenSize,
                                 ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1500, 667, 1.0f},
                      ScalerCase{"expand", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand,
                                 0, 1500, 667, 0.5f},
                      ScalerCase{"shrink", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink,
                                 0, 1500, 667, 2.0f},
                      ScalerCase{"constant_pixel_size", ScaleMode::ConstantPixelSize,
                                 ScreenMatchMode::MatchWidthOrHeight, 0, 1000, 1000, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, ABrokenReferenceResolutionDoesNotCollapseTheCanvas) {
    Canvas* canvas = MakeCanvas();
    // Dividing the screen size by this would give no usable scale, so the factor falls back to 1.
    canvas->GetComponent<CanvasScaler>()->setReferenceResolution({0, 0});
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
    // A scale of zero set directly is refused instead, since the canvas size is the screen divided
    // by it.
    EXPECT_THROW(canvas->setScaleFactor(0.0f), std::invalid_argument);
}

TEST_F(CanvasTest, OverlayWorldPositionsArePixels) {
    Screen::SetSize(1500, 2668);  // scale 2
    Canvas* canvas = MakeCanvas();
    // Offsets are in canvas units and double on the way to pixels: 750 + 100 * 2 = 950 and 1334 -
    // 50 * 2 = 1234.
    RectTransform* box = MakeRect(canvas->gameObject(), "box", {100, -50}, {10, 10});
    EXPECT_EQ(canvas->transform().position(), (Vector3{750, 1334, 0}));
    EXPECT_EQ(box->transform().position(), (Vector3{950, 1234, 0}));
    EXPECT_EQ(canvas->WorldToScreen(box->transform().position()), (Vector2{950, 1234}));
}

TEST_F(CanvasTest, TheCanvasFollowsAScreenSizeChangeAtTheNextFrame) {
    Canvas* canvas = MakeCanvas();
    RectTransform* full = MakeRect(canvas->gameObject(), "full", {}, {});
    // With anchors at opposite corners and no size delta, the rectangle is exactly its parent's,
    // so it shows the canvas size as children see it.
    full->setAnchors({0, 0}, {1, 1});
    full->setSizeDelta({0, 0});
    Screen::SetSize(750, 1624);  // a taller phone, same width: scale stays 1
    // The new size is picked up by the frame loop, so the checks need one frame to pass first.
    Frames(1);
    EXPECT_EQ(full->rect().size(), (Vector2{750, 1624}));
    EXPECT_EQ(canvas->transform().position(), (Vector3{375, 812, 0}));
}

TEST_F(CanvasTest, SafeAreaAnchorsKeepARectangleInsideTheSafeArea) {
    Screen::SetSize(750, 1624);
    Screen::SetSafeArea(Rect(0, 68, 750, 1488));  // notch on top, bar at the bottom
    Canvas* canvas = MakeCanvas();
    RectTransform* safe = MakeRect(canvas->gameObject(), "SafeArea", {}, {});
    const Rect area = Screen::safeArea();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Anchors are fractions of the parent, so dividing by the screen size works at any canvas
    // scale. Here they run from 68 / 1624 to 1556 / 1624 in height.
    safe->setAnchors({area.x / w, area.y / h}, {area.xMax() / w, area.yMax() / h});
    safe->setSizeDelta({0, 0});
    const auto corners = safe->GetWorldCorners();
    // Corner 0 is bottom left and corner 1 top left; the top edge is 68 + 1488 = 1556.
    EXPECT_NEAR(corners[0].y, 68.0f, 1e-3f);
    EXPECT_NEAR(corners[1].y, 1556.0f, 1e-3f);
}

TEST_F(CanvasTest, NestedCanvasesSortByTheirRootUnlessTheyOverride) {
    Canvas* root = MakeCanvas("root", 3);
    RectTransform* inner = MakeRect(root->gameObject(), "inner", {}, {10, 10});
    auto* nested = inner->gameObject().AddComponent<Canvas>();
    // The order is stored but has no effect yet: until overriding is switched on, the nested
    // canvas reports its root's 3.
    nested->setSortingOrder(9);
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(&nested->rootCanvas(), root);
    EXPECT_EQ(nested->effectiveSortingOrder(), 3);
    nested->setOverrideSorting(true);
    EXPECT_EQ(nested->effectiveSortingOrder(), 9);
}

}  // namespace
