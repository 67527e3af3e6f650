#pragma once

namespace RavoAds {

// The analytics labels of the native ads.
struct RavoCommonProperty {
    static constexpr const char* sdkName = "RavoDirect";          // the banner's network label
    static constexpr const char* adsBanner = "RavoNativeBanner";  // the banner's placement
    static constexpr const char* adsNative = "Ravo";              // the start-up's region event
};

}  // namespace RavoAds
