#include "ads/native/NativeAdsEnvironment.h"

namespace RavoAds {

NativeAdsEnvironment& NativeAdsEnvironment::Current() {
    return engine::Runtime::Current().Service<NativeAdsEnvironment>();
}

void NativeAdsEnvironment::UseExchange(const std::string& base) {
    std::string root = base;
    while (!root.empty() && root.back() == '/') {
        root.pop_back();
    }
    indiaEndpoint = root + kExchangePath;
    singaporeEndpoint = root + kExchangePath;
}

}  // namespace RavoAds
