#pragma once
// The module's pop-up panels. A panel's template is found under "Prefab/UIPanel/" by the
// enumerator's name, so the names are part of the resource layout.
#include <cstdint>
#include <span>
#include <string_view>

enum class UIPanelName : std::int32_t {
    None = 0,
    ListAppPanel = 1,
    ListAppHorizontalPanel = 2,
    SlideListAppPanel = 3,
    SlideListAppHorizontalPanel = 4,
    BannerListAppPanel = 5,
    BannerListAppHorizontalPanel = 6,
    GetRewardPanel = 7,
    NetProfitMessagePanel = 8,
};

// The enumerator's name; "" for a value outside the table.
std::string_view PanelName(UIPanelName panel);
std::span<const std::string_view> EnumNames(UIPanelName);
