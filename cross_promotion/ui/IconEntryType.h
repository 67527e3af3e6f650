#pragma once
// Which game list an entry icon opens.
#include <cstdint>
#include <span>
#include <string_view>

enum class IconEntryType : std::int32_t {
    NormalList = 0,
    NormalHorizontalList = 1,
    SlideList = 2,
    SlideHorizontalList = 3,
    Other = 4,
};

std::span<const std::string_view> EnumNames(IconEntryType);
