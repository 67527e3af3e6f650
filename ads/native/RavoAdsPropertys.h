#pragma once
// The native-ad client's configuration, a data asset shipped with the game and loaded by the
// path "Ravo Ads Propertys".
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ScriptableObject.h"

namespace RavoAds {

class RavoAdsPropertys : public engine::ScriptableObject {
  public:
    static constexpr std::string_view kTypeName = "RavoAds.RavoAdsPropertys";
    static constexpr const char* kResourcePath = "Ravo Ads Propertys";

    std::vector<std::string> targetId;  // the exchange's tag ids (ad slots)
    std::string appId;                  // the application's id at the exchange
    std::string appName;                // kept here; the request sends the asset's own name
    std::string bundle;                 // the package name
};

}  // namespace RavoAds
