/*
 * Runs the native-ad start-up and the repeating banner as coroutines bound to the component, so
 * the methods that launch them don't wait for ads. StartUp either ends at the region check or goes
 * on to set the core's region, wait for the manager and register two letter handlers. LateUpdate
 * pumps the bus however far StartUp has come. The banner loop begins only through
 * RefreashBannerLoop and works with the shared `data`.
 */
#include "ads/native/Test.h"

#include <algorithm>

#include "ads/native/RavoCommonProperty.h"
#include "ads/native/RavoNativeAdsCore.h"
#include "ads/native/RavoNativeAdsManager.h"
#include "core/LogManager.h"
#include "core/SimpleMail.h"
#include "core/SimpleMailManager.h"
#include "platform/async/Delay.h"
#include "platform/engine/Debug.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaObject.h"
#include "platform/sdk/GameAnalyticsSdk.h"

namespace RavoAds {

void Test::Start() {
    StartUp().BindTo(*this).Forget();
}

void Test::LateUpdate() {
    SimpleMailManager::Instance().Update();
}

engine::Task<> Test::StartUp() {
    co_await engine::Delay(kStartDelay);
    const std::string region = engine::java::JavaClass(kTrackClass)
                                   .GetStatic<engine::java::JavaObject>("INSTANCE")
                                   .Call<std::string>("getRegion");
    engine::Debug::Log("Track Region:" + region);
    // Reported before the region check, so regions without native ads are counted too.
    engine::GameAnalyticsSdk::Instance().NewAdEvent(
        engine::AnalyticsAdAction::FailedShow, engine::AnalyticsAdType::OfferWall,
        std::string(RavoCommonProperty::sdkName) + "_" + region, RavoCommonProperty::adsNative);
    if (std::find(regions.begin(), regions.end(), region) == regions.end()) {
        co_return;  // native ads stay off until the next start of the game
    }
    // The region is set before InitAsync starts, so it is already in place while the manager
    // initialises.
    RavoNativeAdsCore::Instance().region = region;
    BaseSpace::LogManager::Instance().Init();
    co_await RavoNativeAdsManager::Instance().InitAsync();
    engine::Debug::Log("Inited");
    engine::Debug::Log("Loaded");
    InitAdsPageM();
    SimpleMail<>::Instance().Register("IniitAdsPage",
                                      SimpleMail<>::Handler::Bind(this, &Test::InitAdsPageM));
    SimpleMail<bool>::Instance().Register(
        "MainMoreMoneyState", SimpleMail<bool>::Handler::Bind(this, &Test::OnMainMoreMoneyState));
    // Set last, so it stays false in a region outside the list and while InitAsync is still
    // pending.
    started_ = true;
}

void Test::OnMainMoreMoneyState(bool flag) {
    engine::Debug::LogError(std::string("getMainState\xEF\xBC\x9A") + (flag ? "True" : "False"));
    isshow = flag;
}

void Test::Load() {
    RavoNativeAdsManager::Instance().LoadNativeAds().Forget();
}

void Test::InitAdsPageM() {
    AdsPage().BindTo(*this).Forget();
}

engine::Task<> Test::AdsPage() {
    co_await engine::Delay(5.0);
    engine::Debug::LogError("AwaitAward");
    // Award waits another 10 s on its own, so its line comes about 15 s after InitAdsPageM.
    Award().BindTo(*this).Forget();
}

engine::Task<> Test::Award() {
    co_await engine::Delay(10.0);
    engine::Debug::LogError("getMainShowMoreMoney");
}

void Test::RefreashBannerLoop(std::shared_ptr<AdsData> adsData) {
    BannerLoop(std::move(adsData)).BindTo(*this).Forget();
}

// The pointer is taken by value so that the coroutine keeps the ad data alive across its waits.
engine::Task<> Test::BannerLoop(std::shared_ptr<AdsData> adsData) {
    RavoNativeAdsManager& manager = RavoNativeAdsManager::Instance();
    while (true) {
        if (co_await manager.ShowNativeAds(adsData)) {
            oldStep = adsData->flag;
            // Compares the flags, not the pointers: another AdsData with the same flag also
            // triggers a refill of `data`.
            if (adsData->flag == data->flag) {
                manager.ProLoadNativeAds(data).Forget();
            }
        }
        // Outside the `if`, so a failed show is also retried only after 30 s; the wait starts once
        // the show call has finished.
        co_await engine::DelayMs(30000);
        engine::Debug::Log("ShowBanner");
    }
}

}  // namespace RavoAds
