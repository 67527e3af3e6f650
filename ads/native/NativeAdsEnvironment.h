#pragma once
// Where the native-ad side of this run reaches the network: the transport, the exchange's two
// region endpoints, the address-echo service and, for tests, the trust anchors and revocation
// lists of https requests. One per runtime; every address is empty until the run sets it, so
// that nothing is reached by default (requests to an empty address fail quietly).
#include <functional>
#include <memory>
#include <string>

#include "ads/native/NativeHttpTransport.h"
#include "platform/engine/Runtime.h"

namespace RavoAds {

class NativeAdsEnvironment : public engine::RuntimeService {
  public:
    static constexpr const char* kExchangePath = "/union/v2/list";

    // The engine's HTTP client carries the requests unless a test puts its own network here.
    explicit NativeAdsEnvironment(engine::Runtime& runtime);

    // The current run's environment.
    static NativeAdsEnvironment& Current();

    std::shared_ptr<NativeHttpTransport> transport;
    std::string indiaEndpoint;      // used for region "IN"
    std::string singaporeEndpoint;  // used for every other region
    std::string addressEchoUrl;
    std::string caFile;   // trust anchors of https requests in place of the system's
    std::string crlFile;  // revocation lists checked with them
    // Makes the ids of bid requests; empty: random GUIDs (tests fix them to compare bytes).
    std::function<std::string()> newGuid;

    // Both endpoints on one exchange: `base` (scheme, host, port) followed by the fixed path.
    void UseExchange(const std::string& base);
};

}  // namespace RavoAds
