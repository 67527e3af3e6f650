#pragma once
// The A/B test that picks the ad network: its id and its two variants.
#include <string>
#include <string_view>

class GlobalProperties {
  public:
    GlobalProperties() = delete;

    // The control variant: the mediation network.
    static constexpr std::string_view max = "ctrl";
    // The test variant: the maker's ad bridge and the icon ad.
    static constexpr std::string_view ravo = "1";

    // The id of the analytics service's test (24 letters and digits), a deployment setting
    // (DeploymentSettings::kAbTestTargetId); "" when the deployment names none.
    static std::string targetId();
};
