#pragma once
// One reward of the reward configuration: its picture, the amount as shown and its kind. The
// host receives the items in CrossPromotionCore::OnGetReward and grants what they stand for.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cross_promotion/ui/RewardItemType.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/LoadContext.h"
#include "platform/render/Sprite.h"

namespace CrossPromotion::UI {

struct RewardItemConfig {
    std::shared_ptr<engine::Sprite> itemIcon;
    std::string itemRewardNum;  // the amount as shown, e.g. "100"
    RewardItemType itemType = RewardItemType::Coin;
    std::string customItemName;   // the name of an Extra item
    std::string itemDescription;  // optional; nothing reads it

    RewardItemConfig() = default;
    RewardItemConfig(std::shared_ptr<engine::Sprite> icon, std::string rewardNum);
    RewardItemConfig(std::shared_ptr<engine::Sprite> icon, std::string rewardNum,
                     RewardItemType type, std::string description);
    // An Extra item named `customName`.
    RewardItemConfig(std::shared_ptr<engine::Sprite> icon, std::string rewardNum,
                     std::string customName, std::string description);

    // A picture, an amount and, for Extra, a name.
    bool IsValid() const;
    std::string GetItemName() const;
    // Any type but Extra clears the custom name.
    void SetItemType(RewardItemType type);
    // Names the item and makes it Extra.
    void SetCustomItemName(std::string name);

    bool operator==(const RewardItemConfig&) const = default;
};

}  // namespace CrossPromotion::UI

template <>
struct engine::FieldCodec<CrossPromotion::UI::RewardItemConfig> {
    static void Read(const nlohmann::json& j, CrossPromotion::UI::RewardItemConfig& out,
                     LoadContext& ctx);
};

// A list entry may be null: an empty item, which the popup skips and the validation reports.
template <>
struct engine::FieldCodec<std::optional<CrossPromotion::UI::RewardItemConfig>> {
    static void Read(const nlohmann::json& j,
                     std::optional<CrossPromotion::UI::RewardItemConfig>& out, LoadContext& ctx);
};
