#include "ads/AdsTypes.h"

#include "ads/ThreadedCallbackManager.h"
#include "ads/native/RavoAdsPropertys.h"
#include "platform/engine/TypeRegistry.h"

namespace {

void RegisterNativeAdTypes(engine::TypeRegistry& registry) {
    registry.Asset<RavoAds::RavoAdsPropertys>("RavoAds.RavoAdsPropertys")
        .Field("targetId", &RavoAds::RavoAdsPropertys::targetId)
        .Field("appId", &RavoAds::RavoAdsPropertys::appId)
        .Field("appName", &RavoAds::RavoAdsPropertys::appName)
        .Field("bundle", &RavoAds::RavoAdsPropertys::bundle);
}

}  // namespace

void RegisterAdsTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Component<ThreadedCallbackManager>("ThreadedCallbackManager");
    RegisterNativeAdTypes(registry);
}
