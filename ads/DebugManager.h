#pragma once
// The testers' ad-timer overlay: the time since the last interstitial, the idle time and the
// forced-interstitial countdown, the seconds between banner events with the last three
// intervals, which pacing value is in force (built-in default, remote default or an A/B value)
// and which ad provider runs, with buttons for a test rewarded ad and the forced-interstitial
// timer. It is in every build and keeps counting, since the ad managers report to it; only its
// open button is limited to development builds. The first one survives scene loads, later ones
// remove themselves.
#include <array>
#include <deque>
#include <string_view>

#include "ads/AdTimerOverlay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"

class DebugManager : public AdTimerOverlay {
  public:
    static constexpr std::string_view kTypeName = "DebugManager";
    static constexpr std::size_t kBannerHistory = 3;

    DebugManager() = default;
    DebugManager(const DebugManager&) = default;

    engine::Handle<engine::GameObject> debugPanel;
    engine::Handle<engine::GameObject> fps;
    engine::Handle<engine::GameObject> button;

    // Idle, forced and interstitial values: built-in defaults, remote defaults, last A/B value.
    float AfkDefault = 0.0f, FDefault = 0.0f, InterDefault = 0.0f;
    float AfkRemote = 0.0f, FRemote = 0.0f, InterRemote = 0.0f;
    float AfkAB = 0.0f, FAB = 0.0f, InterAB = 0.0f;

    engine::Handle<engine::Text> Afk_time, F_time, Inter_time, Banner_time, Banner_hist;
    engine::Handle<engine::Text> afkab, afkremote, afkdefault;
    engine::Handle<engine::Text> fab, fremote, fdefault;
    engine::Handle<engine::Text> interab, interremote, interdefault;
    engine::Handle<engine::Text> AdsProvider;
    engine::Handle<engine::Text> reward;

    float interTime = 0.0f;
    float afkTime = 0.0f;
    float bannertime = 0.0f;
    float forceTime = 0.0f;
    std::deque<float> timeQueue;
    bool trigger = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void initData(const PacingValues& num) override;
    void initRemoteData(const PacingValues& num) override;
    void setInterTime() override;
    void updateAFKTimeInterval(float timeafk) override;
    void updateForceTimeInterval(float time) override;
    void resetForceTime() override;
    void setBannerTime() override;

    // The overlay's buttons.
    void onClickDebugPanel();
    void onClickFps();
    void showReward();
    void test();

  private:
    struct PacingRow {
        float value;
        float remote;
        float builtIn;
        float* abValue;
        engine::Text* abLabel;
        engine::Text* remoteLabel;
        engine::Text* defaultLabel;
    };

    void RefreshPacingLabels();
    void RefreshProviderLabel();
    static void ShowRow(const PacingRow& row);
    static void SetText(const engine::Handle<engine::Text>& label, const std::string& text);
};
