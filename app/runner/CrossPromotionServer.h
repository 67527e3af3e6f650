#pragma once
// The runner's choice of cross-promotion server: `--cp-server URL`, else the environment
// setting SANDTRUCK_CP_SERVER. The URL becomes the base of the module's API and pictures for
// this run (the shipped configuration names no server, so without one the module stays
// hidden and silent).
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "cross_promotion/network/NetworkConfig.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/net/Url.h"

namespace app {

inline constexpr const char* kCrossPromotionServerVariable = "SANDTRUCK_CP_SERVER";

// The address given on the command line, else in the environment; none when neither is set.
inline std::optional<std::string> CrossPromotionServer(const std::optional<std::string>& option) {
    if (option) {
        return option;
    }
    const char* variable = std::getenv(kCrossPromotionServerVariable);
    if (variable && *variable) {
        return std::string(variable);
    }
    return std::nullopt;
}

inline bool IsCrossPromotionServerUrl(const std::string& url) {
    return engine::Url::IsAbsoluteHttpUrl(url);
}

// Points the run's network configuration at `url` (the running engine's shared asset).
inline void UseCrossPromotionServer(const std::string& url) {
    const auto config =
        engine::Resources::Load<CrossPromotion::Network::NetworkConfig>("Config/NetworkConfig");
    if (!config) {
        engine::Debug::LogError("cross-promotion server " + url +
                                " not used: Config/NetworkConfig is missing");
        return;
    }
    config->SetBaseUrl(url);
    config->SetResourceBaseUrl(url);
    engine::Debug::Log("cross-promotion server: " + url);
}

}  // namespace app
