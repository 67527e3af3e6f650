/*
 * Gives the mediation enums and the ad-info record their text. The enum functions return views of
 * string literals, which stay valid for the whole run, so callers may keep them without copying. A
 * format has two spellings, one per function, and they are not interchangeable: Interstitial is
 * "Interstitial" in one and "INTER" in the other.
 */
#include "platform/sdk/MediationTypes.h"

#include <fmt/format.h>

namespace engine {

std::string_view ToText(MediationAdFormat format) {
    switch (format) {
        case MediationAdFormat::AppOpen:
            return "AppOpen";
        case MediationAdFormat::Interstitial:
            return "Interstitial";
        case MediationAdFormat::Rewarded:
            return "Rewarded";
        case MediationAdFormat::Banner:
            return "Banner";
    }
    // Reached only by a value that matches no case, such as one cast from an integer; an
    // enumerator added without its case would land here too.
    return "?";
}

std::string_view FormatLabel(MediationAdFormat format) {
    switch (format) {
        case MediationAdFormat::AppOpen:
            return "APPOPEN";
        case MediationAdFormat::Interstitial:
            return "INTER";
        case MediationAdFormat::Rewarded:
            return "REWARDED";
        case MediationAdFormat::Banner:
            return "BANNER";
    }
    return "?";
}

std::string_view ToText(MediationAdEvent event) {
    switch (event) {
        case MediationAdEvent::Loaded:
            return "Loaded";
        case MediationAdEvent::LoadFailed:
            return "LoadFailed";
        case MediationAdEvent::Displayed:
            return "Displayed";
        case MediationAdEvent::DisplayFailed:
            return "DisplayFailed";
        case MediationAdEvent::Clicked:
            return "Clicked";
        case MediationAdEvent::Hidden:
            return "Hidden";
        case MediationAdEvent::ReceivedReward:
            return "ReceivedReward";
        case MediationAdEvent::RevenuePaid:
            return "RevenuePaid";
        case MediationAdEvent::Expanded:
            return "Expanded";
        case MediationAdEvent::Collapsed:
            return "Collapsed";
    }
    return "?";
}

// A two-way choice with no "?" fallback: whatever is not TopCenter reads as BottomCenter.
std::string_view ToText(MediationBannerPosition position) {
    return position == MediationBannerPosition::TopCenter ? "TopCenter" : "BottomCenter";
}

// Fields are printed as stored; adFormat is already a string here, so no enum is converted.
std::string MediationAdInfo::ToString() const {
    return fmt::format(
        "[MediationAdInfo adUnitIdentifier: {}, adFormat: {}, networkName: {}, placement: {}, "
        "revenue: {}, revenuePrecision: {}]",
        adUnitIdentifier, adFormat, networkName, placement, revenue, revenuePrecision);
}

}  // namespace engine
