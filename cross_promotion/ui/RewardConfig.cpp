/*
 * Edits and checks the list of reward items and the settings stored beside it. ValidateConfig
 * holds the rules and reports through its string; the private ValidateConfiguration turns a
 * failure into a warning, and ValidateAllConfigurations logs either outcome. Adding an item can
 * trigger the automatic check, while removing, clearing and resetting do not.
 */
#include "cross_promotion/ui/RewardConfig.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/Debug.h"

namespace CrossPromotion::UI {

bool RewardConfig::ValidateConfig(std::string& errorMessage) const {
    // Cleared first, so a reused string is empty after a pass and never carries an old message.
    errorMessage.clear();
    if (_rewardItemConfigs.empty()) {
        errorMessage = "奖励物品配置列表不能为空";
        return false;
    }
    for (std::size_t i = 0; i < _rewardItemConfigs.size(); ++i) {
        const std::optional<RewardItemConfig>& item = _rewardItemConfigs[i];
        // Messages count from 1: the entry at index 0 is reported as item 1.
        const std::size_t number = i + 1;
        if (!item) {
            errorMessage = fmt::format("第 {} 个奖励物品配置为空", number);
            return false;
        }
        if (!item->itemIcon) {
            errorMessage = fmt::format("第 {} 个奖励物品缺少图标", number);
            return false;
        }
        if (item->itemRewardNum.empty()) {
            errorMessage = fmt::format("第 {} 个奖励物品缺少奖励数量", number);
            return false;
        }
    }
    if (_rewardPanelTitle.empty()) {
        errorMessage = "奖励面板标题不能为空";
        return false;
    }
    // A clip is required only while sound is switched on.
    if (_enableSoundEffect && !_rewardSoundClip) {
        errorMessage = "启用音效时必须指定音效剪辑";
        return false;
    }
    return true;
}

void RewardConfig::ValidateConfiguration() const {
    std::string message;
    if (!ValidateConfig(message) && _showValidationWarnings && !message.empty()) {
        engine::Debug::LogWarning("[RewardConfig] 配置验证警告: " + message);
    }
}

void RewardConfig::AddRewardItem(const std::optional<RewardItemConfig>& config) {
    if (!config) {
        return;
    }
    _rewardItemConfigs.push_back(config);
    // The check covers the whole configuration, so the warning may concern an older entry. The new
    // item stays in the list even when the check fails.
    if (_autoValidate) {
        ValidateConfiguration();
    }
}

void RewardConfig::RemoveRewardItem(const RewardItemConfig& config) {
    // Equality covers all fields, with the icon compared by pointer, so an equal-looking item with
    // another sprite object does not match. Of several equal entries only the first is removed,
    // and empty entries never match.
    const auto it = std::find(_rewardItemConfigs.begin(), _rewardItemConfigs.end(), config);
    if (it != _rewardItemConfigs.end()) {
        _rewardItemConfigs.erase(it);
    }
}

void RewardConfig::RemoveRewardItemAt(int index) {
    // With three entries, 0 to 2 are accepted, while -1 and 3 are ignored.
    if (index < 0 || index >= static_cast<int>(_rewardItemConfigs.size())) {
        return;
    }
    _rewardItemConfigs.erase(_rewardItemConfigs.begin() + index);
}

void RewardConfig::ClearRewardItems() {
    _rewardItemConfigs.clear();
}

// Stricter than ValidateConfig: IsValid also wants a name for Extra, so an unnamed Extra item with
// icon and amount passes there but is not counted here.
int RewardConfig::GetValidRewardItemCount() const {
    return static_cast<int>(std::count_if(
        _rewardItemConfigs.begin(), _rewardItemConfigs.end(),
        [](const std::optional<RewardItemConfig>& item) { return item && item->IsValid(); }));
}

std::vector<RewardItemConfig> RewardConfig::PresentItems() const {
    std::vector<RewardItemConfig> items;
    for (const std::optional<RewardItemConfig>& item : _rewardItemConfigs) {
        // Drops empty entries only; an item that lacks its icon or amount is still returned.
        if (item) {
            items.push_back(*item);
        }
    }
    return items;
}

// Gives a starting point to fill in: with an empty list, and sound on without a clip,
// ValidateConfig does not pass yet.
void RewardConfig::ResetToDefaults() {
    _rewardItemConfigs.clear();
    _itemSpacing = kDefaultSpacing;
    _rewardPanelTitle = std::string(kDefaultTitle);
    _enableSoundEffect = true;
    _rewardSoundClip.reset();
    _autoValidate = true;
    _showValidationWarnings = true;
    engine::Debug::Log("奖励配置已重置为默认设置");
}

void RewardConfig::PrintConfigInfo() const {
    engine::Debug::Logf("奖励配置信息：共 {} 个奖励物品", _rewardItemConfigs.size());
    engine::Debug::Log("面板标题: " + _rewardPanelTitle);
    engine::Debug::Logf("启用音效: {}", _enableSoundEffect ? "True" : "False");
    for (std::size_t i = 0; i < _rewardItemConfigs.size(); ++i) {
        const std::optional<RewardItemConfig>& item = _rewardItemConfigs[i];
        // Skipped entries keep their number: if the second of three is empty, the lines read 1 and
        // 3, matching the numbers in the validation messages.
        if (!item) {
            continue;
        }
        engine::Debug::Logf("奖励物品 {}: 名称={}, 图标={}, 数量={}", i + 1, item->GetItemName(),
                            item->itemIcon ? item->itemIcon->name() : std::string("null"),
                            item->itemRewardNum);
    }
}

void RewardConfig::AddSampleReward() {
    // The sample has no icon, so ValidateConfig fails until one is assigned, and the automatic
    // check may warn at once.
    AddRewardItem(RewardItemConfig(nullptr, "100", RewardItemType::Coin, ""));
    engine::Debug::Log("已添加示例奖励配置");
}

void RewardConfig::ValidateAllConfigurations() const {
    std::string message;
    if (ValidateConfig(message)) {
        engine::Debug::Log("✅ 所有配置验证通过！");
    } else {
        engine::Debug::LogError("❌ 配置验证失败: " + message);
    }
}

}  // namespace CrossPromotion::UI
