/*
 * Supplies the default transport and points both region endpoints at one exchange.
 */
#include "ads/native/NativeAdsEnvironment.h"

#include "ads/native/PlatformHttpTransport.h"

namespace RavoAds {

NativeAdsEnvironment::NativeAdsEnvironment(engine::Runtime& runtime)
    : transport(std::make_shared<PlatformHttpTransport>()) {}

NativeAdsEnvironment& NativeAdsEnvironment::Current() {
    return engine::Runtime::Current().Service<NativeAdsEnvironment>();
}

void NativeAdsEnvironment::UseExchange(const std::string& base) {
    std::string root = base;
    // The fixed path begins with a slash, so those at the end of the base are dropped to avoid
    // doubling it.
    while (!root.empty() && root.back() == '/') {
        root.pop_back();
    }
    indiaEndpoint = root + kExchangePath;
    singaporeEndpoint = root + kExchangePath;
}

}  // namespace RavoAds
