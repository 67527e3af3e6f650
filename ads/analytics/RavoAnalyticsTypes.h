#pragma once
// The Ravo tracking SDK's vocabulary for revenue reports, and the texts sent for each value.
#include <cstdint>
#include <string_view>

namespace RavoTivra::Analytics {

enum class AdSDK : std::int32_t { Max = 0, Admob = 1, RAVO = 2, Other = 3 };

enum class AdFormat : std::int32_t {
    Interstitial = 0,
    Rewarded = 1,
    Banner = 2,
    AppOpen = 3,
    Native = 4,
};

enum class Currency : std::int32_t { USD = 0, USD_Cent = 1, Micro_USD = 2 };

std::string_view ToText(AdSDK sdk);
// Values outside the enumeration are sent as "Interstitial".
std::string_view ToText(AdFormat format);
// Values outside the enumeration are sent as "USD".
std::string_view ToText(Currency currency);

}  // namespace RavoTivra::Analytics
