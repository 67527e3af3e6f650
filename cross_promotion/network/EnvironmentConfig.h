#pragma once
#include <cstdint>
#include <string>

namespace CrossPromotion::Network {

enum class NetworkEnvironment : std::int32_t { Development = 0, Testing = 1, Production = 2 };

// The URLs of one environment; an empty one falls back to the configuration's own.
struct EnvironmentConfig {
    std::string baseUrl;
    std::string resourceBaseUrl;
};

}  // namespace CrossPromotion::Network
