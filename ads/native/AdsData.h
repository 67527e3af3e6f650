#pragma once
#include <memory>
#include <string>

#include "ads/native/BidAnswerReader.h"
#include "platform/render/Sprite.h"

namespace RavoAds {

// One loaded native ad, filled by RavoNativeAdsCore::ProLoadNativeAdsData. `flag` grows by one
// at every fill, so a reader can tell a new ad from the one it already shows.
struct AdsData {
    std::string title;
    std::shared_ptr<engine::Sprite> sprite;  // none when the ad had no picture that loaded
    std::string url;
    JsonDocument adm;
    int flag = 0;
};

}  // namespace RavoAds
