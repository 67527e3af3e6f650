/*
 * Turns the facts of one ad request into a request object and its JSON text. Build fills the
 * nested parts from the inside out, and BuildJson serializes the result. The native part is
 * serialized on its own first and stored as a text, so its JSON ends up escaped inside the outer
 * JSON. The only state kept between calls is NewGuid's random generator, guarded by a mutex.
 */
#include "ads/native/BidRequestBuilder.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <random>

namespace RavoAds {

using namespace RequestJson::JsonTemplet;

namespace {

Asset TitleAsset() {
    Asset a;
    a.id = 1;
    a.required = 1;
    a.title = NativeTitle{BidRequestBuilder::kTitleLength};
    return a;
}

// The exchange was configured for this asset list: both carry id 1, and the image asset also
// asks for a title.
Asset ImageAsset() {
    // Starting from the title asset keeps id, required flag and title length the same in both.
    Asset a = TitleAsset();
    NativeImage img;
    img.type = 1;
    img.wmin = BidRequestBuilder::kImageMinSize;
    img.hmin = BidRequestBuilder::kImageMinSize;
    a.img = img;
    return a;
}

std::string NativeRequestText() {
    NativeRequest request;
    request.native = NativeRequestBody{std::vector<Asset>{TitleAsset(), ImageAsset()},
                                       BidRequestBuilder::kNativeVersion};
    return RequestJson::ToJson(request);
}

}  // namespace

BidRequest2_X BidRequestBuilder::Build(const BidRequestFacts& facts) {
    Native native;
    native.request = NativeRequestText();
    native.ver = kNativeVersion;

    Imp imp;
    imp.id = facts.impId;
    imp.tagid = facts.tagId;
    imp.native = native;
    imp.bidfloor = kBidFloor;

    Geo geo;
    geo.region = facts.regionCode;
    geo.country = facts.regionCode;

    Device device;
    device.ifa = facts.advertisingId;
    // Parts are copied into their parent, so geo must be complete here; a later change to it would
    // not reach the device.
    device.geo = geo;
    device.make = kMake;
    device.ip = facts.ip;
    device.model = facts.model;
    device.ua = facts.userAgent;
    device.h = facts.screenHeight;
    device.w = facts.screenWidth;
    device.os = facts.operatingSystem;
    device.osv = facts.systemVersion;
    device.language = facts.language;
    device.carrier = kCarrier;
    device.ext = Device::Ext{std::nullopt, kAndroidVersion};

    App app;
    app.id = facts.appId;
    app.bundle = facts.bundle;
    app.ver = facts.appVersion;
    app.name = facts.assetName;

    BidRequest2_X request;
    request.id = facts.requestId;
    request.imp = std::vector<Imp>{imp};
    request.device = device;
    request.app = app;
    request.bcat = std::vector<std::string>{"IAB-23", "IAB-24", "IAB-25", "IAB-26"};
    return request;
}

std::string BidRequestBuilder::BuildJson(const BidRequestFacts& facts) {
    return RequestJson::ToJson(Build(facts));
}

std::string BidRequestBuilder::NewGuid() {
    static std::mutex lock;
    static std::mt19937_64 generator{std::random_device{}()};
    std::array<std::uint8_t, 16> bytes{};
    {
        // The generator is shared by all callers and is not thread-safe, so both draws happen
        // under the lock.
        std::lock_guard guard(lock);
        for (std::size_t i = 0; i < bytes.size(); i += 8) {
            std::uint64_t v = generator();
            // Each 64-bit draw fills eight bytes, lowest first.
            for (std::size_t k = 0; k < 8; ++k) {
                bytes[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
            }
        }
    }
    // The mask keeps the low four random bits: 0xAB becomes 0x4B, so the 13th digit is 4. The next
    // line keeps six, so 0xFF becomes 0xBF and the 17th digit is 8, 9, a or b.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (const std::uint8_t b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
    return out;
}

}  // namespace RavoAds
