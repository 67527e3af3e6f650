#pragma once
// The device's public internet address, as an address-echo service sees it; it goes into the
// bid request. The service's URL is a setting of the run (NativeAdsEnvironment::addressEchoUrl).
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "platform/async/Task.h"

namespace RavoAds {

class NetWorkTool : public Singleton<NetWorkTool> {
  public:
    static constexpr std::string_view kTypeName = "NetWorkTool";

    // The echo's answer without any carriage return or line feed; "" after any failure (no
    // address configured, no connection, an error status), which is not logged.
    static engine::Task<std::string> GetExtranetIp();
};

}  // namespace RavoAds
