// The reward configuration (its items, names and validation) and the reward popup as shipped:
// the cells it makes, receive and preview modes, and one payment however the player taps.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/ui/GetRewardPanel.h"
#include "cross_promotion/ui/RewardConfig.h"
#include "cross_promotion/ui/RewardItem.h"
#include "platform/engine/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "tests/cross_promotion/ui/ModuleCanvasTest.h"

namespace cptest {
namespace {

using CrossPromotion::Core::CrossPromotionCore;
using CrossPromotion::UI::GetRewardPanel;
using CrossPromotion::UI::RewardConfig;
using CrossPromotion::UI::RewardItem;
using CrossPromotion::UI::RewardItemConfig;
using CrossPromotion::UI::RewardItemType;

std::shared_ptr<engine::Sprite> Icon() {
    // A blank 4 by 4 picture is enough, as the rules ask whether an icon is there and not what it
    // shows.
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4),
                                  engine::Rect(0, 0, 4, 4));
}

// Covers the name shown for each type, what makes an item valid, and how the two setters keep type
// and custom name in step.
TEST(RewardItemConfigTest, NamesValidityAndTypeChanges) {
    const auto icon = Icon();
    struct Case {
        RewardItemConfig item;
        const char* name;
        bool valid;
    };
    // Without a type an item is a coin. Validity needs an icon, an amount and, for Extra, a custom
    // name; a nameless Extra still has a fallback name to show. The type's range is not part of
    // it, so the value 9 gets the name for unknown items and is still valid.
    const Case cases[] = {
        {RewardItemConfig(icon, "100"), "金币", true},
        {RewardItemConfig(icon, "5", RewardItemType::Cash, ""), "现金", true},
        {RewardItemConfig(icon, "5", RewardItemType::GiftBox, ""), "礼盒", true},
        {RewardItemConfig(icon, "5", RewardItemType::Gold, ""), "黄金", true},
        {RewardItemConfig(icon, "5", RewardItemType::Heart, ""), "生命值", true},
        {RewardItemConfig(icon, "5", RewardItemType::Energy, ""), "能量", true},
        {RewardItemConfig(icon, "20", RewardItemType::SpecialItem, ""), "特殊物品", true},
        {RewardItemConfig(icon, "1", std::string("Bonus"), ""), "Bonus", true},
        {RewardItemConfig(icon, "1", RewardItemType::Extra, ""), "自定义物品", false},
        {RewardItemConfig(icon, "1", static_cast<RewardItemType>(9), ""), "未知物品", true},
        {RewardItemConfig(nullptr, "1"), "金币", false},
        {RewardItemConfig(icon, ""), "金币", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item.GetItemName(), c.name);
        EXPECT_EQ(c.item.IsValid(), c.valid) << c.name;
    }

    // Giving a name in place of a type makes the item Extra. Changing it to a built-in type clears
    // the name, and naming a coin turns it into Extra, so a custom name is not left behind on a
    // built-in type.
    RewardItemConfig extra(icon, "1", std::string("Bonus"), "");
    extra.SetItemType(RewardItemType::Coin);
    EXPECT_EQ(extra.customItemName, "");
    EXPECT_EQ(extra.itemType, RewardItemType::Coin);
    RewardItemConfig coin(icon, "1");
    coin.SetCustomItemName("Bonus");
    EXPECT_EQ(coin.itemType, RewardItemType::Extra);
    EXPECT_EQ(coin.GetItemName(), "Bonus");
}

// The rules run in a fixed order: an empty list, then the items from first to last, then the
// title, then the sound clip. Each case breaks one rule or places a later fault behind an earlier
// one.
TEST(RewardConfigTest, TheFirstFailingRuleNamesTheProblem) {
    const auto icon = Icon();
    const std::optional<RewardItemConfig> good = RewardItemConfig(icon, "100");
    const std::optional<RewardItemConfig> noIcon = RewardItemConfig(nullptr, "100");
    const std::optional<RewardItemConfig> noAmount = RewardItemConfig(icon, "");
    const std::optional<RewardItemConfig> empty;
    struct Case {
        std::vector<std::optional<RewardItemConfig>> items;
        std::string title;
        bool sound;
        bool withClip;
        const char* message;
    };
    // Positions in the messages count from 1. In the second case item 2 lacks its icon and item 3
    // is empty, and the message names item 2 because checking stops there.
    const Case cases[] = {
        {{}, "t", false, false, "奖励物品配置列表不能为空"},
        {{good, noIcon, empty}, "t", false, false, "第 2 个奖励物品缺少图标"},
        {{empty, good}, "t", false, false, "第 1 个奖励物品配置为空"},
        {{good, good, noAmount}, "t", false, false, "第 3 个奖励物品缺少奖励数量"},
        {{good}, "", false, false, "奖励面板标题不能为空"},
        {{good}, "t", true, false, "启用音效时必须指定音效剪辑"},
        {{good}, "t", true, true, ""},
        {{good}, "t", false, false, ""},
    };
    for (const Case& c : cases) {
        RewardConfig config;
        config._rewardItemConfigs = c.items;
        config._rewardPanelTitle = c.title;
        config._enableSoundEffect = c.sound;
        if (c.withClip) {
            config._rewardSoundClip = std::make_shared<engine::AudioClip>();
        }
        // Starting from other text shows that success clears the message and does not merely leave
        // it untouched.
        std::string message = "stale";
        EXPECT_EQ(config.ValidateConfig(message), std::string(c.message).empty()) << c.message;
        EXPECT_EQ(message, c.message);
    }
    // The defaults keep the sound on without a clip: fine items still fail.
    RewardConfig defaults;
    defaults._rewardItemConfigs = {good};
    std::string message;
    EXPECT_FALSE(defaults.ValidateConfig(message));
    EXPECT_EQ(message, "启用音效时必须指定音效剪辑");
}

// Follows one list through adding, removing, validating and resetting. Adding an incomplete item
// warns but keeps it, so the size of the list and the number of valid items can differ.
TEST(RewardConfigTest, EditingTheListValidatesAndCountsValidItems) {
    engine::LogCapture log;
    RewardConfig config;
    // An empty entry is ignored here, although a list that is assigned directly may contain one.
    config.AddRewardItem(std::nullopt);
    EXPECT_TRUE(config.RewardItemConfigs().empty());
    // The sample has the amount 100 but no icon, so it enters the list with a warning and the
    // valid count stays at 0.
    config.AddSampleReward();
    ASSERT_EQ(config.RewardItemConfigs().size(), 1u);
    EXPECT_EQ(config.RewardItemConfigs()[0]->itemRewardNum, "100");
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Warning,
                            "[RewardConfig] 配置验证警告: 第 1 个奖励物品缺少图标"));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "已添加示例奖励配置"));
    EXPECT_EQ(config.GetValidRewardItemCount(), 0);

    const RewardItemConfig valid(Icon(), "5", RewardItemType::SpecialItem, "");
    config.AddRewardItem(valid);
    EXPECT_EQ(config.GetValidRewardItemCount(), 1);
    // An index past the end or below zero leaves the list as it is, here with the sample and the
    // valid item.
    config.RemoveRewardItemAt(7);
    config.RemoveRewardItemAt(-1);
    EXPECT_EQ(config.RewardItemConfigs().size(), 2u);
    // The list holds its own copy, so the entry is found by comparing contents. The sample without
    // an icon remains, and the validation below reports it as item 1.
    config.RemoveRewardItem(valid);
    EXPECT_EQ(config.RewardItemConfigs().size(), 1u);
    config.ValidateAllConfigurations();
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Error, "❌ 配置验证失败: 第 1 个奖励物品缺少图标"));
    // After the reset the list is empty and the sound is on again, so this state does not pass
    // validation until items are added.
    config.ResetToDefaults();
    EXPECT_TRUE(config.RewardItemConfigs().empty());
    EXPECT_EQ(config.RewardPanelTitle(), "获得奖励");
    EXPECT_TRUE(config.EnableSoundEffect());
}

// Opens the real popup and listens where the host would. Each reward event is kept as one list of
// items, so the length of received is the number of payments and each entry shows what was paid.
class RewardPopupTest : public ModuleCanvasTest {
  protected:
    void SetUp() override {
        Manager();
        core = CrossPromotionCore::Instance();
        // The handler is added before any popup opens, so no payment can be missed.
        core->OnGetReward +=
            [this](const std::vector<RewardItemConfig>& items) { received.push_back(items); };
    }

    // The popup as the install path opens it (receive mode), or as a preview.
    GetRewardPanel& Open(std::shared_ptr<RewardConfig> config = nullptr, bool preview = false) {
        auto* popup =
            dynamic_cast<GetRewardPanel*>(Manager().OpenPanel(UIPanelName::GetRewardPanel, false));
        EXPECT_NE(popup, nullptr);
        if (config) {
            // Assigned before the first frame runs, so the cells are built from it. Without a
            // configuration the popup keeps the shipped one.
            popup->rewardConfig = config;
        }
        if (preview) {
            // The flag has to be set before the set-up call that follows, which then leaves out
            // the receive button.
            popup->showRewardRecieveButton = false;
            popup->InitUIFunction(false);
        }
        held = popup;
        Frames(2);
        return *popup;
    }
    std::vector<RewardItem*> Cells() const {
        // Reads through held, so it can be used just while the popup exists; after closing, Closed
        // is the one to ask.
        return held->rewardItemDisplayRoot->GetComponentsInChildren<RewardItem>();
    }
    // A popup counts as closed once it is gone or as soon as its removal has been requested, so
    // the result does not depend on the frame in which the object goes.
    bool Closed() const { return !held || held->gameObject().isDestroyRequested(); }

    CrossPromotionCore* core = nullptr;
    std::vector<std::vector<RewardItemConfig>> received;
    engine::Handle<GetRewardPanel> held;
};

// Checks that the shipped configuration is valid and shows one cell, then tries three ways of
// taking the reward in a row.
TEST_F(RewardPopupTest, TheShippedConfigurationShowsItsSpecialItemAndPaysOnce) {
    GetRewardPanel& popup = Open();
    ASSERT_NE(popup.rewardConfig, nullptr);
    std::string message;
    EXPECT_TRUE(popup.rewardConfig->ValidateConfig(message)) << message;
    ASSERT_EQ(Cells().size(), 1u);
    EXPECT_EQ(Cells()[0]->itemNumCount->text(), "20");
    EXPECT_TRUE(Cells()[0]->icon->sprite()) << "the item's picture";
    EXPECT_TRUE(Shown(popup.gameObject(), "Window/GetRewardButton"));

    // The receive button, the close button and a direct call all lead to the same reward. They
    // come without a frame in between, as from a very quick player, and may pay once between them.
    Press(popup.gameObject(), "Window/GetRewardButton");
    Press(popup.gameObject(), "Window/CloseButton");
    popup.GetReward().Forget();
    Frames(2);
    ASSERT_EQ(received.size(), 1u) << "one install pays once";
    ASSERT_EQ(received[0].size(), 1u);
    EXPECT_EQ(received[0][0].itemType, RewardItemType::SpecialItem);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "[GetRewardPanel] 领取奖励"));
}

TEST_F(RewardPopupTest, ClosingInReceiveModeAlsoTakesTheReward) {
    GetRewardPanel& popup = Open();
    Press(popup.gameObject(), "Window/CloseButton");
    // Read before any frame runs, so the lock has to be set within the press itself; a lock that
    // came a frame later would leave room for a second tap.
    EXPECT_FALSE(popup.closeButton->interactable()) << "both buttons lock at the first tap";
    EXPECT_FALSE(popup.getRewardButton->interactable());
    Frames(1);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_TRUE(Closed());
}

TEST_F(RewardPopupTest, OnlyValidItemsGetACellButTheHostGetsEveryItem) {
    auto config = std::make_shared<RewardConfig>();
    config->_enableSoundEffect = false;
    // One good item, one empty entry and one Extra without a name. The last two are skipped with a
    // warning each, which gives one cell and two warnings.
    config->_rewardItemConfigs = {RewardItemConfig(Icon(), "100"), std::nullopt,
                                  RewardItemConfig(Icon(), "1", RewardItemType::Extra, "")};
    GetRewardPanel& popup = Open(config);
    ASSERT_EQ(Cells().size(), 1u);
    EXPECT_EQ(Cells()[0]->itemNumCount->text(), "100");
    EXPECT_EQ(log.lines(engine::LogLevel::Warning).size(), 2u);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Warning, "跳过无效的奖励物品配置"));
    // Validation stops at the first fault, so the error names the empty second entry and not the
    // third. The popup still opens and can still pay.
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Error, "奖励配置验证失败：第 2 个奖励物品配置为空"));

    Press(popup.gameObject(), "Window/GetRewardButton");
    Frames(1);
    ASSERT_EQ(received.size(), 1u);
    // Payment does not filter by validity: the nameless Extra is handed over although it had no
    // cell, and just the entry without a value drops out, so three entries give two items.
    ASSERT_EQ(received[0].size(), 2u) << "the empty entry carries no item";
    EXPECT_EQ(received[0][1].itemType, RewardItemType::Extra);
}

TEST_F(RewardPopupTest, APreviewShowsTheRewardsAndOnlyCloses) {
    GetRewardPanel& popup = Open(nullptr, true);
    EXPECT_FALSE(Shown(popup.gameObject(), "Window/GetRewardButton"));
    EXPECT_EQ(Cells().size(), 1u);
    // The same button pays in receive mode; in a preview it must leave received empty.
    Press(popup.gameObject(), "Window/CloseButton");
    Frames(1);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(Closed());
}

TEST_F(RewardPopupTest, AnotherConfigurationRebuildsTheCells) {
    GetRewardPanel& popup = Open();
    auto config = std::make_shared<RewardConfig>();
    // The sound is left on without a clip, so this configuration does not pass validation, yet its
    // three cells are still drawn.
    config->_rewardItemConfigs = {RewardItemConfig(Icon(), "1"), RewardItemConfig(Icon(), "2"),
                                  RewardItemConfig(Icon(), "3")};
    popup.SetRewardConfig(config);
    // No frame has run since the change, so the shipped configuration's cell must be out of the
    // display at once; if it lingered, four would be counted.
    ASSERT_EQ(Cells().size(), 3u);
    EXPECT_EQ(Cells()[2]->itemNumCount->text(), "3");
}

}  // namespace
}  // namespace cptest
