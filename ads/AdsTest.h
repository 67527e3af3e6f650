#pragma once
// The testers' ad panel: its buttons (bound in the scene) open the bridge's own debug panel and
// ask the running ad manager for an interstitial, and the bridge manager for its banner and
// app-open ad. With no bridge manager (the mediation network runs, or none does) the bridge
// buttons do nothing.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

class AdsTest : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "AdsTest";
    static constexpr const char* kBridgeManagerClass =
        "com.quarlend.admob.overseasadsbridge.OverSeasAdsManager";

    // The engine's Java player class, where the current activity is found.
    std::string playerClass = "com.unity3d.player.UnityPlayer";

    void ShoMediation();
    void ShowInterstitial();
    void ShowBanner();
    void ShowOpenApp();
};
