#pragma once
// Shows native ads of the Ravo exchange as a banner: it makes the banner from its template,
// loads ads through the exchange client, hands each ad to the banner view over the message
// bus, requests the ad's impression trackers 2 s after the banner shows and its click
// trackers after a click, and reports loading, display and clicks through five events.
//
// Every letter of the native-ad side is delivered by the start-up component's per-frame pump:
//   "NativeAdsLoad" (title, picture, click action)  view: show the ad
//   "onNativeAdsClicked" (action)                   view: run it on every click
//   "HideBanner", "ResumeBanner"                     view: hide / show itself
//   "impTrackers" (follow-up action)                 the shown ad's impression
//   "OnNativeAdsLoaded", "OnNativeAdsLoadFailed", "OnNativeAdsDisplayed",
//   "OnNativeAdsDisplayFailed", "OnNativeAdsClicked" the manager: raise the event (the two
//                                                    failures 2 s later)
//   "IniitAdsPage", "MainMoreMoneyState" (flag)      the start-up
#include <memory>
#include <string>
#include <string_view>

#include "ads/native/AdsData.h"
#include "ads/native/BidAnswerReader.h"
#include "ads/native/NativeAdLetters.h"
#include "ads/native/NativeAdsEvent.h"
#include "ads/native/RavoAdsErrorInfo.h"
#include "ads/native/RavoAdsInfo.h"
#include "core/Singleton.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/render/Sprite.h"

namespace RavoAds {

class RavoNativeAds;

class RavoNativeAdsManager : public Singleton<RavoNativeAdsManager> {
  public:
    static constexpr std::string_view kTypeName = "RavoAds.RavoNativeAdsManager";
    static constexpr const char* kTemplatePath = "Profabs/NativeAds";
    static constexpr float kTrackerDelay = 2.0f;
    static constexpr float kFailureDelay = 2.0f;

    RavoNativeAdsManager();

    engine::Handle<engine::GameObject> nativeAds;  // the banner's view object
    const engine::GameObject* nativeAdsTemplet = nullptr;
    JsonDocument ss;  // the native answer handed to the banner last
    bool isLoaded = false;
    int oldAdFlag = 0;

    NativeAdsEvent<std::string, RavoAdsInfo> OnNativeAdsLoaded;
    NativeAdsEvent<std::string, RavoAdsErrorInfo, RavoAdsInfo> OnNativeAdsLoadFailed;
    NativeAdsEvent<std::string, RavoAdsInfo> OnNativeAdsDisplayed;
    NativeAdsEvent<std::string, RavoAdsErrorInfo, RavoAdsInfo> OnNativeAdsDisplayFailed;
    NativeAdsEvent<std::string, RavoAdsInfo> OnNativeAdsClicked;

    // Initialises the exchange client, then registers the manager's five letters. (The plain
    // singletons' Init() returns nothing, so the awaitable one has its own name.)
    engine::Task<> InitAsync();
    // Makes the banner under `parent` once (from the template) and returns its view object.
    engine::Task<engine::Handle<engine::GameObject>> CreatNaticeAds(engine::Transform* parent);
    // Uses an object of the scene as the banner; it must carry a RavoNativeAds.
    void SetCustomNativeAds(engine::GameObject& object);
    // Loads an ad straight into the banner.
    engine::Task<> LoadNativeAds();
    // Fills `data` for a later show.
    engine::Task<> ProLoadNativeAds(std::shared_ptr<AdsData> data);
    // Shows the ad held in `data` unless that filling was shown already.
    engine::Task<bool> ShowNativeAds(std::shared_ptr<AdsData> data);
    // Shows the loaded banner (runs on its own).
    void ShowNativeAds();
    // Hands one ad to the view and arms its impression trackers.
    void SendNativeBanner(std::string title, std::shared_ptr<engine::Sprite> sprite,
                          std::string url, JsonDocument adm);

    // Back to the state of a fresh process (tests).
    void ResetForTests();

  private:
    RavoNativeAds* View() const;
    bool BannerActive() const;
    engine::Task<bool> Show(std::shared_ptr<AdsData> data, bool withAd);
    engine::Task<> Load(std::shared_ptr<AdsData> data);
    using FailureEvent = NativeAdsEvent<std::string, RavoAdsErrorInfo, RavoAdsInfo>;
    static engine::Task<> RaiseLater(FailureEvent* event, std::string text, RavoAdsErrorInfo error,
                                     RavoAdsInfo info);
    static engine::Task<> FireImpressions(JsonDocument adm, AdAction then);
    static engine::Task<> OpenAd(std::string url, JsonDocument adm);
    void RegisterLetters();
};

}  // namespace RavoAds
