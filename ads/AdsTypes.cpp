/*
 * Ties the names that scenes and templates use to the C++ types, fields and button handlers of the
 * advertising layer. RegisterAdsTypes fetches the two shared registries and hands them to one
 * helper per feature group; types and their settable fields go into the type registry, button
 * handlers into the call registry. The compiler checks the member pointers but not the strings, so
 * a member can be renamed in code as long as its string stays, while a misspelt string still
 * compiles.
 */
#include "ads/AdsTypes.h"

#include "ads/AdsTest.h"
#include "ads/Banner.h"
#include "ads/DebugManager.h"
#include "ads/FPS.h"
#include "ads/IconAds.h"
#include "ads/IconController.h"
#include "ads/MAXAdsManager.h"
#include "ads/MyDebugText.h"
#include "ads/OverseasAdsManager.h"
#include "ads/RewardReady.h"
#include "ads/RewardedAdsButtonSelfCheck.h"
#include "ads/SDKSwitcher.h"
#include "ads/ThreadedCallbackManager.h"
#include "ads/UpdateFrame.h"
#include "ads/analytics/FBTest.h"
#include "ads/analytics/MyFacebookSDk.h"
#include "ads/analytics/RavoGameAnalyticsManager.h"
#include "ads/analytics/TivraGAManager.h"
#include "ads/native/RavoAdsPropertys.h"
#include "ads/native/RavoNativeAds.h"
#include "ads/native/Test.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UICallRegistry.h"

namespace {

// The RavoAds prefix is part of the registered name, so a scene must give it in full.
// RavoAdsPropertys is entered as an asset, the other two as components.
void RegisterNativeAdTypes(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    registry.Asset<RavoAds::RavoAdsPropertys>("RavoAds.RavoAdsPropertys")
        .Field("targetId", &RavoAds::RavoAdsPropertys::targetId)
        .Field("appId", &RavoAds::RavoAdsPropertys::appId)
        .Field("appName", &RavoAds::RavoAdsPropertys::appName)
        .Field("bundle", &RavoAds::RavoAdsPropertys::bundle);
    registry.Component<RavoAds::Test>("RavoAds.Test").Field("regions", &RavoAds::Test::regions);
    calls.Add<RavoAds::Test>("Load", &RavoAds::Test::Load);
    calls.Add<RavoAds::Test>("InitAdsPageM", &RavoAds::Test::InitAdsPageM);
    registry.Component<RavoAds::RavoNativeAds>("RavoAds.RavoNativeAds")
        .Field("autoInit", &RavoAds::RavoNativeAds::autoInit)
        .Field("title", &RavoAds::RavoNativeAds::title)
        .Field("download", &RavoAds::RavoNativeAds::download)
        .Field("content", &RavoAds::RavoNativeAds::content)
        .Field("unableShow", &RavoAds::RavoNativeAds::unableShow);
}

// IconAds and IconController both have a fakeCloseButton field. Each entry binds its own class's
// member, so changing one leaves the other alone.
void RegisterIconTypes(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    registry.Component<IconAds>("IconAds")
        .Field("pedestal", &IconAds::pedestal)
        .Field("icon", &IconAds::icon)
        .Field("adsButton", &IconAds::adsButton)
        .Field("fakeCloseButton", &IconAds::fakeCloseButton)
        .Field("iconController", &IconAds::iconController)
        .Field("cooldownTime", &IconAds::cooldownTime)
        .Field("abTestingId", &IconAds::abTestingId);
    registry.Component<IconController>("IconController")
        .Field("showImage", &IconController::showImage)
        .Field("fakeCloseButton", &IconController::fakeCloseButton)
        .Field("cashGetTimerDisplay", &IconController::cashGetTimerDisplay)
        .Field("awardPanelGObj", &IconController::awardPanelGObj);
    // Buttons reach these methods by string, so a search for C++ callers alone does not show
    // whether they are in use.
    calls.Add<IconController>("OpenRewardPanel", &IconController::OpenRewardPanel);
    calls.Add<IconController>("ContinueActiveTimer", &IconController::ContinueActiveTimer);
    calls.Add<IconController>("StopAndRefreshTimer", &IconController::StopAndRefreshTimer);
}

// Takes no call registry because none of these types gets a button handler here. Adding one would
// need the second parameter and a matching change to the call in RegisterAdsTypes.
void RegisterManagers(engine::TypeRegistry& registry) {
    registry.Component<MAXAdsManager>("MAXAdsManager")
        .Field("openScreenAppId", &MAXAdsManager::openScreenAppId)
        .Field("interstitialAdsAppId", &MAXAdsManager::interstitialAdsAppId)
        .Field("bannerAppid", &MAXAdsManager::bannerAppid)
        .Field("rewardedAppId", &MAXAdsManager::rewardedAppId)
        .Field("debugText", &MAXAdsManager::debugText);
    registry.Component<OverseasAdsManager>("OverseasAdsManager")
        .Field("appid", &OverseasAdsManager::appid)
        .Field("systemId", &OverseasAdsManager::systemId)
        .Field("channelId", &OverseasAdsManager::channelId)
        .Field("openScreenId", &OverseasAdsManager::openScreenId)
        .Field("bannerId", &OverseasAdsManager::bannerId)
        .Field("interstitialId", &OverseasAdsManager::interstitialId)
        .Field("rewardId", &OverseasAdsManager::rewardId)
        .Field("nativeId", &OverseasAdsManager::nativeId);
    // The field is spelt overSeasAdsManager, with a capital S, unlike the type OverseasAdsManager.
    // Scenes use the string, so the two spellings must not be evened out here.
    registry.Component<SDKSwitcher>("SDKSwitcher")
        .Field("icon", &SDKSwitcher::icon)
        .Field("maxAdsManager", &SDKSwitcher::maxAdsManager)
        .Field("overSeasAdsManager", &SDKSwitcher::overSeasAdsManager);
    registry.Component<ThreadedCallbackManager>("ThreadedCallbackManager");
}

void RegisterButtons(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    registry.Component<RewardReady>("RewardReady").Field("type", &RewardReady::type);
    registry.Component<RewardedAdsButtonSelfCheck>("RewardedAdsButtonSelfCheck")
        .Field("_adButton", &RewardedAdsButtonSelfCheck::_adButton);
    // No field is registered because Banner::Start finds its own rectangle with GetComponent.
    registry.Component<Banner>("Banner");
    // The bridge's class name is a compile-time constant, so playerClass is the only one of the
    // two Java class names that a scene can replace.
    registry.Component<AdsTest>("AdsTest").Field("playerClass", &AdsTest::playerClass);
    // The string repeats the method's own spelling; changing it here alone would cut off a scene
    // button bound to ShoMediation.
    calls.Add<AdsTest>("ShoMediation", &AdsTest::ShoMediation);
    calls.Add<AdsTest>("ShowInterstitial", &AdsTest::ShowInterstitial);
    calls.Add<AdsTest>("ShowBanner", &AdsTest::ShowBanner);
    calls.Add<AdsTest>("ShowOpenApp", &AdsTest::ShowOpenApp);
}

// DebugManager's entries cover what a scene has to wire up: the panel, the counter, the button and
// the labels. Its clocks and pacing numbers, such as interTime and AfkRemote, are left out because
// they are filled at run time by Update and the ad managers' reports.
void RegisterDebugKit(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    registry.Component<DebugManager>("DebugManager")
        .Field("debugPanel", &DebugManager::debugPanel)
        .Field("fps", &DebugManager::fps)
        .Field("button", &DebugManager::button)
        .Field("Afk_time", &DebugManager::Afk_time)
        .Field("F_time", &DebugManager::F_time)
        .Field("Inter_time", &DebugManager::Inter_time)
        .Field("Banner_time", &DebugManager::Banner_time)
        .Field("Banner_hist", &DebugManager::Banner_hist)
        .Field("afkab", &DebugManager::afkab)
        .Field("afkremote", &DebugManager::afkremote)
        .Field("afkdefault", &DebugManager::afkdefault)
        .Field("fab", &DebugManager::fab)
        .Field("fremote", &DebugManager::fremote)
        .Field("fdefault", &DebugManager::fdefault)
        .Field("interab", &DebugManager::interab)
        .Field("interremote", &DebugManager::interremote)
        .Field("interdefault", &DebugManager::interdefault)
        .Field("AdsProvider", &DebugManager::AdsProvider)
        .Field("reward", &DebugManager::reward);
    calls.Add<DebugManager>("onClickDebugPanel", &DebugManager::onClickDebugPanel);
    calls.Add<DebugManager>("onClickFps", &DebugManager::onClickFps);
    calls.Add<DebugManager>("showReward", &DebugManager::showReward);
    calls.Add<DebugManager>("test", &DebugManager::test);
    registry.Component<FPS>("FPS")
        .Field("fpsText", &FPS::fpsText)
        .Field("updateInterval", &FPS::updateInterval);
    // Here &UpdateFrame::FPS is a data member of UpdateFrame, not the FPS component registered
    // just above.
    registry.Component<UpdateFrame>("UpdateFrame")
        .Field("m_Text", &UpdateFrame::m_Text)
        .Field("FPS", &UpdateFrame::FPS)
        .Field("showFPS", &UpdateFrame::showFPS);
    registry.Component<MyDebugText>("MyDebugText");
}

// Two of these managers live in nested namespaces but are registered under their bare class names,
// unlike the RavoAds types. The using declarations shorten only the C++ side; adding a namespace
// to a string would change the name a scene must use.
void RegisterAnalytics(engine::TypeRegistry& registry, engine::UICallRegistry& calls) {
    using RavoTivra::Analytics::RavoGameAnalyticsManager;
    registry.Component<RavoGameAnalyticsManager>("RavoGameAnalyticsManager")
        .Field("packageName", &RavoGameAnalyticsManager::packageName)
        .Field("enableDebugLogs", &RavoGameAnalyticsManager::enableDebugLogs);
    using Assets::Scripts::Manager::TivraGAManager;
    registry.Component<TivraGAManager>("TivraGAManager")
        .Field("appId", &TivraGAManager::appId)
        .Field("packName", &TivraGAManager::packName);
    registry.Component<MyFacebookSDk>("MyFacebookSDk");
    registry.Component<FBTest>("FBTest")
        .Field("logText", &FBTest::logText)
        .Field("loginButton", &FBTest::loginButton)
        .Field("shareUrl", &FBTest::shareUrl);
    calls.Add<FBTest>("Login", &FBTest::Login);
    calls.Add<FBTest>("Logout", &FBTest::Logout);
    calls.Add<FBTest>("Pay", &FBTest::Pay);
    calls.Add<FBTest>("Share", &FBTest::Share);
}

}  // namespace

// The helpers write to shared registries, so their entries outlast this call. A new component
// needs an entry in one of the helpers before a scene can name it.
void RegisterAdsTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Component<ThreadedCallbackManager>("ThreadedCallbackManager");
    engine::UICallRegistry& calls = engine::UICallRegistry::Instance();
    RegisterNativeAdTypes(registry, calls);
    RegisterIconTypes(registry, calls);
    RegisterManagers(registry);
    RegisterButtons(registry, calls);
    RegisterDebugKit(registry, calls);
    RegisterAnalytics(registry, calls);
}
