#pragma once
// The headless run's native ads: the maker's tool class and the Ravo tracking SDK's region on
// the fake Java side, and where the Ravo exchange and the address echo are. Nothing is reached
// unless an address is given; the tracking stand-in answers a region without native ads ("US")
// unless told otherwise, so a plain run leaves them off.
#include <optional>
#include <string>

#include "ads/native/NativeAdsEnvironment.h"
#include "platform/engine/Debug.h"
#include "platform/java/CurrentActivity.h"
#include "platform/java/FakeAndroid.h"
#include "platform/java/FakeCommonTool.h"
#include "platform/java/FakeJavaRuntime.h"
#include "platform/java/FakeTrackApiHelper.h"

namespace app {

// Call with the engine running, before the start-up scene opens.
inline void UseNativeAds(const std::string& region, const std::optional<std::string>& exchange,
                         const std::optional<std::string>& ipEcho) {
    engine::java::FakeJavaRuntime& java = engine::java::FakeJavaRuntime::Instance();
    if (!java.HasClass(engine::java::kPlayerClassName)) {
        engine::java::FakeAndroid android(java);  // the activity the tool class is called with
    }
    engine::java::FakeCommonTool tool(java);
    engine::java::FakeTrackApiHelper tracking(region, java);
    RavoAds::NativeAdsEnvironment& environment = RavoAds::NativeAdsEnvironment::Current();
    if (exchange) {
        environment.UseExchange(*exchange);
        engine::Debug::Log("Ravo exchange: " + *exchange);
    }
    if (ipEcho) {
        environment.addressEchoUrl = *ipEcho;
    }
}

}  // namespace app
