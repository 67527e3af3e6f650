#pragma once
// How a scripted ad network answers on its own, for the headless runner and the end-to-end
// tests: loads fill or fail, and a shown rewarded ad pays, closes without paying, or never
// answers. Counted in frames of the engine the stand-in is attached to.
#include <cstdint>
#include <string>

namespace engine {

struct SdkAdScript {
    enum class Reward : std::int32_t { Grant, Deny, Never };

    bool fill = true;
    int loadFrames = 2;   // from a load request to its answer
    int showFrames = 30;  // from a shown ad to its reward and close
    Reward reward = Reward::Grant;
    std::string failureCode = "NoFill";  // the error of an unfilled load
    int failureNumber = 204;             // the same as a number (the Java bridge's form)
    double revenue = 0.0125;             // USD per impression
};

}  // namespace engine
