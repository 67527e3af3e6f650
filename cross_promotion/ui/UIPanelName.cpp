/*
 * Turns enumerators into names for template paths and scene data, through tables in enumerator
 * order.
 */
#include "cross_promotion/ui/UIPanelName.h"

#include "cross_promotion/ui/IconEntryType.h"

#include <array>

namespace {
// The order must follow the enumerator values: GetRewardPanel has the value 7, so its name is
// entry 7.
constexpr std::array<std::string_view, 9> kPanelNames = {
    "None",
    "ListAppPanel",
    "ListAppHorizontalPanel",
    "SlideListAppPanel",
    "SlideListAppHorizontalPanel",
    "BannerListAppPanel",
    "BannerListAppHorizontalPanel",
    "GetRewardPanel",
    "NetProfitMessagePanel",
};
constexpr std::array<std::string_view, 5> kEntryNames = {
    "NormalList", "NormalHorizontalList", "SlideList", "SlideHorizontalList", "Other"};
}  // namespace

std::string_view PanelName(UIPanelName panel) {
    // A negative value becomes a huge index here, so the one comparison rejects it too.
    const auto index = static_cast<std::size_t>(panel);
    return index < kPanelNames.size() ? kPanelNames[index] : std::string_view();
}

std::span<const std::string_view> EnumNames(UIPanelName) {
    return kPanelNames;
}

std::span<const std::string_view> EnumNames(IconEntryType) {
    return kEntryNames;
}
