/*
 * Builds, names and checks single reward items and reads them from JSON. The setters and the
 * custom-name constructor tie a custom name to the Extra type, whereas the JSON reader fills each
 * field on its own without that coupling. A list entry goes first through the optional reader,
 * which deals with null and leaves the rest to the item reader.
 */
#include "cross_promotion/ui/RewardItemConfig.h"

#include <array>
#include <utility>

#include "platform/ui/UIFieldCodecs.h"

// Has to stand before the Read below that uses it, because an explicit specialization must be
// declared before its first use.
template <>
struct engine::FieldCodec<CrossPromotion::UI::RewardItemType>
    : engine::NamedEnumCodec<CrossPromotion::UI::RewardItemType> {};

namespace CrossPromotion::UI {

namespace {
// In the order of the enum values, since position is the only link between the two: index 4 is
// "Heart" and Heart is 4. A new kind needs its name at the matching place.
constexpr std::array<std::string_view, 8> kTypeNames = {"Coin",  "Cash",   "GiftBox",     "Gold",
                                                        "Heart", "Energy", "SpecialItem", "Extra"};
}  // namespace

// The argument's value is ignored; its type alone selects the overload. The span refers to a
// constant with static lifetime, so it stays valid after the call.
std::span<const std::string_view> EnumNames(RewardItemType) {
    return kTypeNames;
}

// The type keeps its default, Coin.
RewardItemConfig::RewardItemConfig(std::shared_ptr<engine::Sprite> icon, std::string rewardNum)
    : itemIcon(std::move(icon)), itemRewardNum(std::move(rewardNum)) {}

RewardItemConfig::RewardItemConfig(std::shared_ptr<engine::Sprite> icon, std::string rewardNum,
                                   RewardItemType type, std::string description)
    : itemIcon(std::move(icon)),
      itemRewardNum(std::move(rewardNum)),
      itemType(type),
      itemDescription(std::move(description)) {}

// An empty customName is accepted here, but the resulting Extra item fails IsValid.
RewardItemConfig::RewardItemConfig(std::shared_ptr<engine::Sprite> icon, std::string rewardNum,
                                   std::string customName, std::string description)
    : itemIcon(std::move(icon)),
      itemRewardNum(std::move(rewardNum)),
      itemType(RewardItemType::Extra),
      customItemName(std::move(customName)),
      itemDescription(std::move(description)) {}

bool RewardItemConfig::IsValid() const {
    // The amount is text and is tested only for being empty, so "0" passes.
    return itemIcon && !itemRewardNum.empty() &&
           (itemType != RewardItemType::Extra || !customItemName.empty());
}

std::string RewardItemConfig::GetItemName() const {
    switch (itemType) {
        case RewardItemType::Coin:
            return "金币";
        case RewardItemType::Cash:
            return "现金";
        case RewardItemType::GiftBox:
            return "礼盒";
        case RewardItemType::Gold:
            return "黄金";
        case RewardItemType::Heart:
            return "生命值";
        case RewardItemType::Energy:
            return "能量";
        case RewardItemType::SpecialItem:
            return "特殊物品";
        case RewardItemType::Extra:
            // An unnamed Extra item still gets a general name to show, although IsValid rejects
            // it.
            return customItemName.empty() ? "自定义物品" : customItemName;
        // The enum has a fixed underlying type, so it can hold a value outside the listed ones,
        // such as 8.
        default:
            return "未知物品";
    }
}

void RewardItemConfig::SetItemType(RewardItemType type) {
    itemType = type;
    // Going from Extra to Coin and back leaves the name empty, so the item is not valid again
    // until it is named.
    if (type != RewardItemType::Extra) {
        customItemName.clear();
    }
}

void RewardItemConfig::SetCustomItemName(std::string name) {
    customItemName = std::move(name);
    itemType = RewardItemType::Extra;
}

}  // namespace CrossPromotion::UI

void engine::FieldCodec<CrossPromotion::UI::RewardItemConfig>::Read(
    const nlohmann::json& j, CrossPromotion::UI::RewardItemConfig& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected a reward item {\"itemIcon\", \"itemRewardNum\", \"itemType\", ...}");
    }
    // Starts from the defaults, so an absent key means the default and not a leftover of the
    // previous value: without "itemType" the item is a Coin.
    out = {};
    if (j.contains("itemIcon")) {
        FieldCodec<std::shared_ptr<Sprite>>::Read(j.at("itemIcon"), out.itemIcon, ctx);
    }
    if (j.contains("itemRewardNum")) {
        FieldCodec<std::string>::Read(j.at("itemRewardNum"), out.itemRewardNum, ctx);
    }
    if (j.contains("itemType")) {
        FieldCodec<CrossPromotion::UI::RewardItemType>::Read(j.at("itemType"), out.itemType, ctx);
    }
    if (j.contains("customItemName")) {
        FieldCodec<std::string>::Read(j.at("customItemName"), out.customItemName, ctx);
    }
    if (j.contains("itemDescription")) {
        FieldCodec<std::string>::Read(j.at("itemDescription"), out.itemDescription, ctx);
    }
}

void engine::FieldCodec<std::optional<CrossPromotion::UI::RewardItemConfig>>::Read(
    const nlohmann::json& j, std::optional<CrossPromotion::UI::RewardItemConfig>& out,
    LoadContext& ctx) {
    // null and {} differ: null gives an empty entry, while {} gives a present item with default
    // fields, which ValidateConfig reports as lacking its icon.
    if (j.is_null()) {
        out.reset();
        return;
    }
    out.emplace();
    FieldCodec<CrossPromotion::UI::RewardItemConfig>::Read(j, *out, ctx);
}
