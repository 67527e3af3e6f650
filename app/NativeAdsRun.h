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
#include "platform/net/Url.h"

namespace app {

struct NativeAdsRun {
    static constexpr const char* kHelp =
        "  --ravo-exchange URL\n"
        "                  base URL of the Ravo ad exchange (both region endpoints are\n"
        "                  URL/union/v2/list); without it native ads ask nobody and fail\n"
        "                  quietly. A local fake: build/<preset>/tests/ravo_fake_exchange\n"
        "  --ravo-region CODE\n"
        "                  the region the Ravo tracking stand-in reports (default US, which\n"
        "                  has no native ads; IN, ID, MY, PH, TW, RU, TH and VN have them)\n"
        "  --ravo-ip-echo URL\n"
        "                  address-echo service for the bid request's device address\n"
        "                  (default: none, the address is sent empty)\n";

    std::optional<std::string> exchange;
    std::optional<std::string> ipEcho;
    std::string region = "US";

    static bool Takes(const std::string& option) {
        return option == "--ravo-exchange" || option == "--ravo-region" ||
               option == "--ravo-ip-echo";
    }
    // Stores the option's value; false (with `error` set) for a value that cannot be used.
    bool Set(const std::string& option, const std::string& value, std::string& error) {
        if (option == "--ravo-region") {
            if (value.empty()) {
                error = "--ravo-region needs a region code";
                return false;
            }
            region = value;
            return true;
        }
        if (!engine::Url::IsAbsoluteHttpUrl(value)) {
            error = option + " must be an http(s) URL";
            return false;
        }
        (option == "--ravo-exchange" ? exchange : ipEcho) = value;
        return true;
    }

    // The stand-ins and addresses of this run (call with the engine running).
    void Install() const {
        engine::java::FakeJavaRuntime& java = engine::java::FakeJavaRuntime::Instance();
        if (!java.HasClass(engine::java::kPlayerClassName)) {
            engine::java::FakeAndroid android(java);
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
};

}  // namespace app
