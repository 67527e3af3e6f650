#pragma once
// A named event with ordered parameters, as the social SDK and the event-analytics SDK receive
// them ("Ad_click", "Level_up", "ad_impression" with its revenue parameters).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct NamedEvent {
    using Value = std::variant<std::string, double, std::int64_t>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    std::string name;
    std::optional<float> valueToSum;  // the social SDK's optional event value
    Parameters parameters;            // in the order the game gave them

    // "name" or "name{key=value,key=value}" for tests and logs.
    std::string Text() const;
};

}  // namespace engine
