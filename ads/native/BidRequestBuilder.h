#pragma once
// Builds the bid request for one native ad from what the exchange client knows: its
// configuration, the device facts of the tool class, the public address and the region. The
// fixed values (make, carrier, Android version, the two assets) are what the exchange was set
// up with and are sent as they are.
#include <optional>
#include <string>

#include "ads/native/RequestJson.h"

namespace RavoAds {

struct BidRequestFacts {
    std::string requestId;  // NewGuid() for a real request
    std::string impId;      // a second NewGuid()
    std::string tagId;
    std::string appId;
    std::string bundle;
    std::string appVersion;
    // The configuration asset's own name, sent as the application name.
    std::string assetName;
    // From the tool class; none when it answered no text at all (written as null).
    std::optional<std::string> advertisingId;
    std::optional<std::string> model;
    std::optional<std::string> userAgent;
    std::optional<std::string> systemVersion;
    std::string ip;          // empty when the address echo failed
    std::string regionCode;  // two upper-case letters
    int screenWidth = 0;
    int screenHeight = 0;
    std::string operatingSystem;
    std::string language;
};

class BidRequestBuilder {
  public:
    static constexpr float kBidFloor = 0.01f;
    static constexpr const char* kMake = "RAVO";
    static constexpr const char* kCarrier = "Tsel-PakaiMasker";
    static constexpr const char* kAndroidVersion = "26";
    static constexpr const char* kNativeVersion = "1.1";
    static constexpr int kTitleLength = 30;
    static constexpr int kImageMinSize = 64;

    static RequestJson::JsonTemplet::BidRequest2_X Build(const BidRequestFacts& facts);
    // Build, written as JSON text.
    static std::string BuildJson(const BidRequestFacts& facts);
    // A random (version 4) GUID as 32 lower-case hexadecimal digits without hyphens.
    static std::string NewGuid();
};

}  // namespace RavoAds
