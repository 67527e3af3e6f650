#pragma once
// The native-ad start-up and the message bus's pump. Ten seconds of game time after it starts
// it asks the Ravo tracking SDK for the player's region, reports it, and only in the regions
// of its list connects the loggers and initialises the banner manager (and with it the
// exchange client). Once per frame, after every per-frame update, it delivers the queued
// letters of the message bus, so every letter of the native-ad side arrives here, on the main
// thread.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/native/AdsData.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace RavoAds {

class Test : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "RavoAds.Test";
    static constexpr float kStartDelay = 10.0f;
    static constexpr const char* kTrackClass = "com.nuvex.lumox.track.TrackApiHelper";

    // The regions with native ads, compared exactly (case-sensitive).
    std::vector<std::string> regions{"IN", "ID", "MY", "PH", "TW", "RU", "TH", "VN"};
    bool isshow = false;  // the last "MainMoreMoneyState" flag
    std::shared_ptr<AdsData> data = std::make_shared<AdsData>();
    int oldStep = 0;
    // Set once the start-up has connected everything.
    bool started() const { return started_; }

    // Editor-bound buttons.
    void Load();
    void InitAdsPageM();
    // Shows `adsData` every 30 s, refilling the shared `data` after each show of it. It stops
    // with this component.
    void RefreashBannerLoop(std::shared_ptr<AdsData> adsData);

    void Start() override;
    void LateUpdate() override;

  private:
    engine::Task<> StartUp();
    engine::Task<> AdsPage();
    engine::Task<> Award();
    engine::Task<> BannerLoop(std::shared_ptr<AdsData> adsData);
    void OnMainMoreMoneyState(bool flag);

    bool started_ = false;
};

}  // namespace RavoAds
