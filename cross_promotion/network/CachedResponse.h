#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace CrossPromotion::Network {

// One memory-cache entry: an API answer's text or an image's encoded bytes, and when it was
// stored (Unix milliseconds of the device clock).
struct CachedResponse {
    std::string Data;
    std::vector<std::uint8_t> TextureData;
    std::int64_t CacheTime = 0;
};

}  // namespace CrossPromotion::Network
