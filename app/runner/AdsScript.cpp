/*
 * Turns the comma-separated words into a script by changing the defaults one word at a time. Later
 * words override earlier ones, so "grant,deny" ends as deny, and the first bad word ends the
 * parse.
 */
#include "app/runner/AdsScript.h"

#include <sstream>

std::optional<AdsScript> AdsScript::Parse(std::string_view text, std::string& error) {
    AdsScript script;
    std::stringstream words{std::string(text)};
    std::string word;
    // Empty text leaves the defaults, and so does a trailing comma; an empty word between two
    // commas is refused as unknown.
    while (std::getline(words, word, ',')) {
        if (word == "mediation") {
            script.bridge = false;
        } else if (word == "bridge") {
            script.bridge = true;
        } else if (word == "grant") {
            script.answers.reward = engine::SdkAdScript::Reward::Grant;
        } else if (word.starts_with("grant=")) {
            const std::string frames = word.substr(6);
            // Digits only, at most six, keeps std::stoi from throwing: the largest value is
            // 999999.
            if (frames.empty() || frames.size() > 6 ||
                frames.find_first_not_of("0123456789") != std::string::npos) {
                error = "grant=N needs a number of frames, got '" + frames + "'";
                return std::nullopt;
            }
            script.answers.reward = engine::SdkAdScript::Reward::Grant;
            script.answers.showFrames = std::stoi(frames);
        } else if (word == "deny") {
            script.answers.reward = engine::SdkAdScript::Reward::Deny;
        } else if (word == "never") {
            script.answers.reward = engine::SdkAdScript::Reward::Never;
        } else if (word == "nofill") {
            script.answers.fill = false;
        } else {
            error = "unknown word '" + word + "'";
            return std::nullopt;
        }
    }
    return script;
}
