#pragma once
// The kinds of reward a promoted game's popup can list; the host decides what each is worth.
#include <cstdint>
#include <span>
#include <string_view>

namespace CrossPromotion::UI {

enum class RewardItemType : std::int32_t {
    Coin = 0,
    Cash = 1,
    GiftBox = 2,
    Gold = 3,
    Heart = 4,
    Energy = 5,
    SpecialItem = 6,
    Extra = 7,  // named by the item's customItemName
};

std::span<const std::string_view> EnumNames(RewardItemType);

}  // namespace CrossPromotion::UI
