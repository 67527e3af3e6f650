#include "ads/AdsTypes.h"

#include "ads/IconAds.h"
#include "ads/IconController.h"
#include "ads/ThreadedCallbackManager.h"
#include "ads/native/RavoAdsPropertys.h"
#include "ads/native/RavoNativeAds.h"
#include "ads/native/Test.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UICallRegistry.h"

namespace {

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
    calls.Add<IconController>("OpenRewardPanel", &IconController::OpenRewardPanel);
    calls.Add<IconController>("ContinueActiveTimer", &IconController::ContinueActiveTimer);
    calls.Add<IconController>("StopAndRefreshTimer", &IconController::StopAndRefreshTimer);
}

}  // namespace

void RegisterAdsTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Component<ThreadedCallbackManager>("ThreadedCallbackManager");
    engine::UICallRegistry& calls = engine::UICallRegistry::Instance();
    RegisterNativeAdTypes(registry, calls);
    RegisterIconTypes(registry, calls);
}
