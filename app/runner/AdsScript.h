#pragma once
// The --ads script of the headless run: which network the A/B test picks, and how the stand-in
// networks answer.
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/SdkAdScript.h"

struct AdsScript {
    bool bridge = false;  // the A/B test's variant: the maker's bridge, else mediation
    engine::SdkAdScript answers;

    // "mediation|bridge", "grant[=N]", "deny", "never" and "nofill", comma-separated; none
    // with `error` set for a word it does not know.
    static std::optional<AdsScript> Parse(std::string_view text, std::string& error);
};
