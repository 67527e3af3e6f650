#pragma once
// The reward configuration asset ("Config/RewardConfig"): the items a promoted game's install
// earns, plus presentation settings that the validation checks but the popup does not apply
// (title, spacing, sound).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cross_promotion/ui/RewardItemConfig.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/render/AssetCodec.h"

namespace CrossPromotion::UI {

class RewardConfig : public engine::ScriptableObject {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.RewardConfig";
    static constexpr std::string_view kDefaultTitle = "获得奖励";
    static constexpr float kDefaultSpacing = 10.0f;

    // Editor fields; an empty entry (null) stands for an item not filled in.
    std::vector<std::optional<RewardItemConfig>> _rewardItemConfigs;
    float _itemSpacing = kDefaultSpacing;
    std::string _rewardPanelTitle{kDefaultTitle};
    bool _enableSoundEffect = true;
    std::shared_ptr<engine::AudioClip> _rewardSoundClip;
    bool _autoValidate = true;
    bool _showValidationWarnings = true;

    const std::vector<std::optional<RewardItemConfig>>& RewardItemConfigs() const {
        return _rewardItemConfigs;
    }
    float ItemSpacing() const { return _itemSpacing; }
    const std::string& RewardPanelTitle() const { return _rewardPanelTitle; }
    bool EnableSoundEffect() const { return _enableSoundEffect; }
    const std::shared_ptr<engine::AudioClip>& RewardSoundClip() const { return _rewardSoundClip; }
    bool AutoValidate() const { return _autoValidate; }
    bool ShowValidationWarnings() const { return _showValidationWarnings; }

    // The first failing rule decides the message; true when none fails.
    bool ValidateConfig(std::string& errorMessage) const;
    // Ignores an empty item; validates afterwards when automatic validation is on.
    void AddRewardItem(const std::optional<RewardItemConfig>& config);
    void RemoveRewardItem(const RewardItemConfig& config);
    void RemoveRewardItemAt(int index);
    void ClearRewardItems();
    int GetValidRewardItemCount() const;
    // The non-empty items, in order: what the host is handed.
    std::vector<RewardItemConfig> PresentItems() const;

    // Editor commands.
    void ResetToDefaults();
    void PrintConfigInfo() const;
    void AddSampleReward();
    void ValidateAllConfigurations() const;

  private:
    void ValidateConfiguration() const;
};

}  // namespace CrossPromotion::UI

// A reference to a reward configuration by resource path ("Config/RewardConfig"), or null.
template <>
struct engine::FieldCodec<std::shared_ptr<CrossPromotion::UI::RewardConfig>> {
    static void Read(const nlohmann::json& j,
                     std::shared_ptr<CrossPromotion::UI::RewardConfig>& out, LoadContext& ctx) {
        ReadAssetReference(j, out, ctx, "reward configuration", "Config");
    }
};
