/*
 * Turns the revenue vocabulary's enum values into the fixed texts sent in reports; each view
 * points at a string literal, so it stays valid for the whole run.
 */
#include "ads/analytics/RavoAnalyticsTypes.h"

namespace RavoTivra::Analytics {

std::string_view ToText(AdSDK sdk) {
    switch (sdk) {
        case AdSDK::Max:
            return "Max";
        case AdSDK::Admob:
            return "Admob";
        case AdSDK::RAVO:
            return "RAVO";
        case AdSDK::Other:
            return "Other";
    }
    // Reached only by a number cast to AdSDK that matches no enumerator. The switches have no
    // default label, so compilers can warn when a new enumerator lacks a case.
    return "Other";
}

std::string_view ToText(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::AppOpen:
            return "App Open";
        case AdFormat::Native:
            return "Native";
    }
    return "Interstitial";
}

std::string_view ToText(Currency currency) {
    switch (currency) {
        case Currency::USD:
            return "USD";
        case Currency::USD_Cent:
            return "USD_Cent";
        case Currency::Micro_USD:
            return "Micro_USD";
    }
    return "USD";
}

}  // namespace RavoTivra::Analytics
