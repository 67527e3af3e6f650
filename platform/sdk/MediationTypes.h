#pragma once
// What the ad-mediation SDK hands its listeners: the ad unit's format, the event, the unit id,
// and the ad-info record of a loaded or shown ad or the error of a failed load or display.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class MediationAdFormat : std::int32_t { AppOpen, Interstitial, Rewarded, Banner };

enum class MediationAdEvent : std::int32_t {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Hidden,
    ReceivedReward,
    RevenuePaid,
    Expanded,
    Collapsed,
};

enum class MediationBannerPosition : std::int32_t { TopCenter, BottomCenter };

// "AppOpen", "Interstitial", "Rewarded", "Banner" (the names in the call log).
std::string_view ToText(MediationAdFormat format);
// The format text of an ad-info record: "APPOPEN", "INTER", "REWARDED", "BANNER".
std::string_view FormatLabel(MediationAdFormat format);
std::string_view ToText(MediationAdEvent event);
std::string_view ToText(MediationBannerPosition position);

// A failed load or display: the SDK's error-code name ("NoFill", "NetworkError" ...) and its
// message.
struct MediationErrorInfo {
    std::string code;
    std::string message;
};

// One ad as the SDK describes it.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // FormatLabel of the unit
    std::string networkName;
    std::string placement;
    double revenue = 0.0;          // USD; -1 when unknown
    std::string revenuePrecision;  // "exact", "estimated", "publisher_defined", "undefined"

    // "[MediationAdInfo adUnitIdentifier: unit-r, adFormat: REWARDED, ...]", as the SDK's
    // record prints itself.
    std::string ToString() const;
};

// One callback: which unit, which event and what came with it.
struct MediationCallback {
    MediationAdFormat format = MediationAdFormat::Interstitial;
    MediationAdEvent event = MediationAdEvent::Loaded;
    std::string adUnitId;
    MediationAdInfo adInfo;
    MediationErrorInfo error;
};

}  // namespace engine
