// The game lists' parts that need no server: the style each panel asks for, the refresh
// timer's countdown, pause, reset and stop on game time, and the two-column masonry layout.
#include <string>
#include <vector>

#include "cross_promotion/ui/BaseShowPanel.h"
#include "cross_promotion/ui/ListAppPanel.h"
#include "cross_promotion/ui/MasonryLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "tests/cross_promotion/ui/ModuleCanvasTest.h"

namespace cptest {
namespace {

using CrossPromotion::UI::BaseShowPanel;
using CrossPromotion::UI::ListAppPanel;
using CrossPromotion::UI::MasonryLayoutGroup;

// None and the cast value 40 pin the fallback. A panel name outside the list panels gets BANNER
// instead of failing, the same style as GetRewardPanel.
TEST(ListStyleTest, EachPanelNameAsksForItsEntryStyle) {
    const std::pair<UIPanelName, CrossPromotionShowType> table[] = {
        {UIPanelName::ListAppPanel, CrossPromotionShowType::FLOAT},
        {UIPanelName::ListAppHorizontalPanel, CrossPromotionShowType::FLOAT},
        {UIPanelName::SlideListAppPanel, CrossPromotionShowType::SIDEBAR},
        {UIPanelName::SlideListAppHorizontalPanel, CrossPromotionShowType::SIDEBAR},
        {UIPanelName::BannerListAppPanel, CrossPromotionShowType::BANNER},
        {UIPanelName::BannerListAppHorizontalPanel, CrossPromotionShowType::BANNER},
        {UIPanelName::GetRewardPanel, CrossPromotionShowType::BANNER},
        {UIPanelName::None, CrossPromotionShowType::BANNER},
        {static_cast<UIPanelName>(40), CrossPromotionShowType::BANNER},
    };
    for (const auto& [panel, style] : table) {
        EXPECT_EQ(BaseShowPanel::StyleOf(panel), style) << static_cast<int>(panel);
    }
}

class PanelTemplateTest : public ModuleCanvasTest {};

TEST_F(PanelTemplateTest, EveryPanelTemplateOpensAsThePanelItIsNamedFor) {
    // The loop casts plain integers, so the eight shipped templates must keep the values 1 to 8.
    // Each panel stays open while the next one opens, which is why eight are counted afterwards.
    for (int value = 1; value <= 8; ++value) {
        const auto panel = static_cast<UIPanelName>(value);
        SCOPED_TRACE(std::string(PanelName(panel)));
        CrossPromotion::UI::UIItem* item = Manager().OpenPanel(panel, false);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->panelName, panel);
        EXPECT_EQ(item->gameObject().name(), PanelName(panel));
    }
    // Running two frames lets the opened panels start and update, so errors they log then are also
    // searched below.
    Frames(2);
    EXPECT_EQ(Manager().OpenPanels().size(), 8u);
    for (const engine::LogLine& line : log.lines(engine::LogLevel::Error)) {
        // The fragments mean "not bound", "missing", "not found" and "cannot load". Only error
        // lines holding one of them fail the test; other errors are tolerated.
        for (const char* missing : {"未绑定", "缺少", "未找到", "无法加载"}) {
            EXPECT_EQ(line.text.find(missing), std::string::npos) << line.text;
        }
    }
}

// The shipped list panel without a server: every refresh finds no games.
class RefreshTimerTest : public ModuleCanvasTest {
  protected:
    ListAppPanel& Open() {
        auto* panel =
            dynamic_cast<ListAppPanel*>(Manager().OpenPanel(UIPanelName::ListAppPanel, false));
        EXPECT_NE(panel, nullptr);
        // The subscription comes after OpenPanel returns, so a tick raised during opening is not
        // recorded. The lambda captures the fixture, which owns the list it fills.
        panel->OnTimerTick += [this](float remaining) { ticks.push_back(remaining); };
        return *panel;
    }
    // Counts refreshes by the log line that announces the start of one. A refresh that finds no
    // games therefore counts too, and the total covers the whole test.
    std::size_t Refreshes() const {
        std::size_t n = 0;
        for (const engine::LogLine& line : log.lines(engine::LogLevel::Info)) {
            n += line.text.find("开始刷新游戏列表...") != std::string::npos ? 1 : 0;
        }
        return n;
    }

    // Remaining seconds in the order the timer reported them, so neighbouring entries show the
    // step size.
    std::vector<float> ticks;
};

TEST_F(RefreshTimerTest, RefreshesWhenEnabledThenEverySixtySeconds) {
    ListAppPanel& panel = Open();
    EXPECT_TRUE(panel.isTimerRunning());
    EXPECT_EQ(Refreshes(), 1u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Panel启用 - 开始刷新计时器，时长: 60秒"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "未获取到游戏数据或数据为空"));
    // The extra half second keeps later checks off the exact expiry. They fall at 59.5 s, 60.5 s
    // and 120.5 s, around refreshes due at 60 s and 120 s.
    Seconds(30.5f);
    // About 29.5 s are left here, and the label drops the fraction instead of rounding up to
    // 00:30.
    EXPECT_EQ(TextOf(panel.gameObject(), "Content/MainLayout/TimerText"), "下次刷新: 00:29");
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "计时器运行中，剩余时间: 30秒"));
    Seconds(29.0f);
    EXPECT_EQ(Refreshes(), 1u);
    Seconds(1.0f);
    EXPECT_EQ(Refreshes(), 2u) << "60 s after enabling";
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "计时器到期，执行自动刷新"));
    Seconds(60.0f);
    EXPECT_EQ(Refreshes(), 3u);
    // Stops the test before the indexing below if fewer than two ticks arrived.
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_FLOAT_EQ(ticks[1], ticks[0] - 1.0f) << "one step a second";

    panel.StopRefreshTimer();
    EXPECT_FALSE(panel.isTimerRunning());
    // 130 s spans more than two full periods, so a timer that was still running would have
    // refreshed at least twice.
    Seconds(130.0f);
    EXPECT_EQ(Refreshes(), 3u) << "a stopped timer refreshes no more";
    panel.ResetRefreshTimer();
    EXPECT_FALSE(panel.isTimerRunning()) << "reset does nothing while stopped";
}

TEST_F(RefreshTimerTest, APauseDelaysTheNextRefreshAndAResetStartsOver) {
    ListAppPanel& panel = Open();
    Seconds(20.0f);
    panel.PauseRefreshTimer();
    EXPECT_TRUE(panel.isTimerPaused());
    // Read after pausing, so the comparison below proves that the ten paused seconds take nothing
    // off the countdown.
    const float remaining = panel.currentTimerValue();
    Seconds(10.0f);
    EXPECT_FLOAT_EQ(panel.currentTimerValue(), remaining);
    panel.ResumeRefreshTimer();
    // The countdown has now used 20 + 38 = 58 s, although 68 s have passed. Three more seconds
    // bring it to 61 s and past the expiry.
    Seconds(38.0f);
    EXPECT_EQ(Refreshes(), 1u) << "68 s after enabling: ten seconds later than unpaused";
    Seconds(3.0f);
    EXPECT_EQ(Refreshes(), 2u);

    // The automatic refresh came about 1 s ago, so roughly 29 s remain when the button is pressed.
    // Without the reset, another refresh would fall inside the 59 s wait below.
    Seconds(30.0f);
    Press(panel.gameObject(), "Content/MainLayout/RefreshButton");
    EXPECT_EQ(Refreshes(), 3u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "手动刷新触发"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "刷新计时器已重置"));
    Seconds(59.0f);
    EXPECT_EQ(Refreshes(), 3u) << "the countdown started over at the manual refresh";
    Seconds(1.5f);
    EXPECT_EQ(Refreshes(), 4u);

    panel.LogTimerStatus();
    EXPECT_TRUE(log.contains(engine::LogLevel::Info,
                             "计时器状态详情:\n- 运行中: True\n- 暂停中: False\n- 总时长: 60秒"));
    // Deactivating the object must stop the timer without a call to StopRefreshTimer. Starting it
    // again on the inactive object only logs a warning.
    panel.gameObject().SetActive(false);
    EXPECT_FALSE(panel.isTimerRunning());
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "Panel禁用 - 停止刷新计时器"));
    panel.StartRefreshTimer(60.0f);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "无法启动计时器：游戏对象未激活"));
}

class MasonryTest : public ModuleCanvasTest {
  protected:
    MasonryLayoutGroup& Group(int columns, float width) {
        engine::GameObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto owned = engine::GameObject::CreateDetached("Grid");
        engine::GameObject* grid = owned.get();
        // Ownership moves to the canvas here. The raw pointer was taken beforehand and stays
        // usable because the object itself lives on.
        canvas->AddChild(std::move(owned));
        auto& rect = engine::RectTransform::Of(*grid);
        rect.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // Both anchors sit at the centre, so the size delta is the actual size. The height of 10
        // is a starting value that the layout has to replace.
        rect.setSizeDelta({width, 10});
        auto* group = grid->AddComponent<MasonryLayoutGroup>();
        group->columns = columns;
        // The order is left, right, top, bottom. Different top and bottom values would expose a
        // swap of the two in the positions.
        group->setPadding(engine::RectOffset{5, 5, 7, 3});
        return *group;
    }
    // Adds a cell that brings only a preferred height; its width has to come from the group. Cells
    // are placed in the order of these calls.
    static engine::RectTransform& Child(MasonryLayoutGroup& group, float height) {
        auto owned = engine::GameObject::CreateDetached("Cell");
        engine::GameObject* cell = owned.get();
        group.gameObject().AddChild(std::move(owned));
        auto& rect = engine::RectTransform::Of(*cell);
        rect.Refresh();
        cell->AddComponent<engine::LayoutElement>()->setPreferredHeight(height);
        return rect;
    }
};

TEST_F(MasonryTest, ChildrenFillTheShortestColumnAndTheGroupTakesTheTallest) {
    MasonryLayoutGroup& group = Group(2, 220);  // W = 210 inside the padding
    engine::RectTransform& a = Child(group, 50);
    engine::RectTransform& b = Child(group, 30);
    engine::RectTransform& c = Child(group, 40);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group.rectTransform());
    // Two columns of 100 and a gap of 10 fill the inner 210. The test never sets the gap, so these
    // numbers depend on the group's default.
    EXPECT_FLOAT_EQ(a.rect().width, 100.0f);
    EXPECT_FLOAT_EQ(a.rect().height, 50.0f);
    // Top-left corners: column 0 at x 5, column 1 at x 115; tops below the top padding.
    const auto left = [](const engine::RectTransform& r) {
        // The anchored position locates the pivot, so stepping back by the pivot's share of the
        // width reaches the left edge.
        return r.anchoredPosition().x - r.pivot().x * r.rect().width;
    };
    const auto top = [](const engine::RectTransform& r) {
        // Y grows upwards, so the top edge lies above the pivot. The negation turns it into a
        // distance downwards.
        return -(r.anchoredPosition().y + (1.0f - r.pivot().y) * r.rect().height);
    };
    EXPECT_FLOAT_EQ(left(a), 5.0f);
    EXPECT_FLOAT_EQ(left(b), 115.0f);
    EXPECT_FLOAT_EQ(left(c), 115.0f) << "column 1 (30 high) is shorter than column 0 (50)";
    EXPECT_FLOAT_EQ(top(a), 7.0f);
    EXPECT_FLOAT_EQ(top(b), 7.0f);
    // Top padding 7, the height 30 of b and the gap 10 give 47.
    EXPECT_FLOAT_EQ(top(c), 47.0f);
    // Column 0 holds 50 and column 1 holds 30 + 10 + 40 = 80, so the taller one sets the height
    // before padding is added.
    EXPECT_FLOAT_EQ(group.contentHeight(), 80.0f + 7.0f + 3.0f);
    EXPECT_FLOAT_EQ(group.rectTransform().rect().height, 90.0f);
}

TEST_F(MasonryTest, FewerThanTwoColumnsStackInOneFullWidthColumn) {
    // Zero columns must not divide the width by zero; the group falls back to one column of 220 -
    // 10 = 210.
    MasonryLayoutGroup& group = Group(0, 220);
    engine::RectTransform& a = Child(group, 20);
    engine::RectTransform& b = Child(group, 30);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group.rectTransform());
    EXPECT_FLOAT_EQ(a.rect().width, 210.0f);
    EXPECT_FLOAT_EQ(b.rect().width, 210.0f);
    // The first 10 is the gap between the cells, the last is top and bottom padding, 7 + 3. No gap
    // follows the last cell.
    EXPECT_FLOAT_EQ(group.contentHeight(), 20.0f + 10.0f + 30.0f + 10.0f);
}

}  // namespace
}  // namespace cptest
