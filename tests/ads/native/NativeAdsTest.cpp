/*
 * Sets up and clears the world of each native-ad test: SetUp registers the types, resets the
 * analytics and the ads core, then points the environment at the two test endpoints and the
 * scripted network. The picture writer and the decoder installed here share one header and one
 * payload pattern, so a whole download can be told from a damaged one. TearDown resets the same
 * singletons again, so that no state passes to the next test.
 */
#include "tests/ads/native/NativeAdsTest.h"

#include <sstream>

#include "ads/AdsTypes.h"
#include "ads/native/HttpHelper.h"
#include "ads/native/RavoNativeAdsCore.h"
#include "core/CoreTypes.h"
#include "core/LogManager.h"
#include "platform/PlatformTypes.h"
#include "platform/render/ImageDecoder.h"

namespace nativetest {

// The payload repeats a to z by index, so Picture(2, 3, 4) gives "PIC 2 3 4", a newline and
// "abcd".
std::string Picture(int width, int height, std::size_t payload) {
    std::string out = "PIC " + std::to_string(width) + " " + std::to_string(height) + " " +
                      std::to_string(payload) + "\n";
    for (std::size_t i = 0; i < payload; ++i) {
        out += static_cast<char>('a' + i % 26);
    }
    return out;
}

void InstallPictureDecoder() {
    engine::Runtime::Current().Service<engine::ImageDecoder>().Set(
        [](std::span<const std::uint8_t> bytes) -> std::optional<engine::DecodedImage> {
            const std::string text(bytes.begin(), bytes.end());
            std::istringstream in(text);
            std::string magic;
            int w = 0;
            int h = 0;
            std::size_t n = 0;
            if (!(in >> magic >> w >> h >> n) || magic != "PIC" || w <= 0 || h <= 0) {
                return std::nullopt;
            }
            const std::size_t header = text.find('\n');
            // Extra bytes are refused as well as missing ones: a header that says 4 with "abc"
            // after the newline leaves 3 and fails.
            if (header == std::string::npos || text.size() - header - 1 != n) {
                return std::nullopt;
            }
            for (std::size_t i = 0; i < n; ++i) {
                if (text[header + 1 + i] != static_cast<char>('a' + i % 26)) {
                    return std::nullopt;
                }
            }
            engine::DecodedImage image;
            image.width = w;
            image.height = h;
            // The cast comes first so that the product is computed in size_t and not in int.
            image.pixels.resize(static_cast<std::size_t>(w) * h);
            return image;
        });
}

std::vector<std::string> NativeAdsTest::AdEvents() {
    std::vector<std::string> out;
    for (const engine::AnalyticsEvent& e : analytics().Events()) {
        if (e.kind == engine::AnalyticsEvent::Kind::Ad) {
            out.push_back(e.Text());
        }
    }
    return out;
}

void NativeAdsTest::SetUp() {
    RegisterPlatformTypes();
    RegisterCoreTypes();
    RegisterAdsTypes();
    UseShippedAssets();
    analytics().Reset();
    RavoAds::RavoNativeAdsCore::Instance().ResetForTests();
    android.emplace();
    tool.emplace();
    environment().indiaEndpoint = kIndia;
    environment().singaporeEndpoint = kSingapore;
    environment().transport = network;
    InstallPictureDecoder();
    BaseSpace::LogManager::Instance().Init();
}

void NativeAdsTest::TearDown() {
    EngineTest::TearDown();
    RavoAds::RavoNativeAdsCore::Instance().ResetForTests();
    analytics().Reset();
}

}  // namespace nativetest
