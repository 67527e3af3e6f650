#pragma once
#include <array>
#include <string_view>

namespace RavoAds::ConstCode {

// Where a Content-Type header is split into its parameters: ';' and the full-width '；'
// (U+FF1B) that some servers write.
inline constexpr std::array<std::string_view, 2> semicolonSeparator{";", "\xEF\xBC\x9B"};

}  // namespace RavoAds::ConstCode
