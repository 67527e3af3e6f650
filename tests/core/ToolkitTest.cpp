/*
 * Checks three things: the mapping from screen pixels to canvas units, the canvas the toolkit
 * builds on request, and the wiping of stored preferences. Toolkit is reset around each test so
 * that nothing it holds carries over to the next one. In tear-down that reset runs before the base
 * class takes the engine down.
 */
#include "core/Toolkit.h"

#include <gtest/gtest.h>

#include "core/ResetAllScriptableObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "tests/support/EngineTest.h"

namespace {

class ToolkitTest : public enginetest::EngineTest {
  protected:
    void SetUp() override { Toolkit::ResetForTests(); }
    void TearDown() override {
        Toolkit::ResetForTests();
        EngineTest::TearDown();
    }
};

TEST_F(ToolkitTest, ScreenPointsMapToCanvasUnitsAroundTheCentre) {
    engine::Screen::SetSize(1080, 1920);
    const engine::Vector2 canvas{750, 1334};
    struct Case {
        engine::Vector2 screen;
        engine::Vector2 expected;
    };
    // The screen position becomes a fraction of the screen, is moved so the centre is zero, and is
    // scaled by the canvas. For (810, 480) the fractions are 0.75 and 0.25, so x = 0.25 * 750 =
    // 187.5 and y = -0.25 * 1334 = -333.5.
    for (const Case c : {Case{{540, 960}, {0, 0}}, Case{{1080, 1920}, {375, 667}},
                         Case{{0, 0}, {-375, -667}}, Case{{810, 480}, {187.5f, -333.5f}}}) {
        const engine::Vector2 p = Toolkit::ScreenToAnchorPos(c.screen, canvas);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
    }
}

TEST_F(ToolkitTest, TheStandardCanvasIsAScaledOverlayWithARaycaster) {
    engine::Canvas* canvas = Toolkit::CreateSimpleStandardCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->gameObject().name(), "StandardCanvas");
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
    const auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution(), engine::Vector2(750, 1334));
    EXPECT_NE(canvas->GetComponent<engine::GraphicRaycaster>(), nullptr);
    Frames(1);
    const engine::Vector2 size = Toolkit::CanvasSize();
    EXPECT_GT(size.x, 10.0f);
    EXPECT_GT(size.y, 10.0f);
}

TEST_F(ToolkitTest, ClearAllDataWipesEveryKey) {
    engine::PlayerPrefs::SetInt("SavedGemNum", 120);
    engine::PlayerPrefs::SetString("archive_data", "{}");
    Make("Reset")->AddComponent<ResetAllScriptableObject>()->ClearAllData();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SavedGemNum"), 0);
    // The fallback of 1 comes back because the key has no value.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SavedLevelNum", 1), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("archive_data"));
}

}  // namespace
