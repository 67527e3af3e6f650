#pragma once
#include <cstdint>

// The module's entry widgets: the floating list icon, the slide-list button, the banner strip.
enum class CrossPromotionShowType : std::int32_t { FLOAT = 0, SIDEBAR = 1, BANNER = 2 };
