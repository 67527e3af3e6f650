/*
 * Renders an event as one line of text, leaving out the parts that are not set.
 */
#include "platform/sdk/NamedEvent.h"

#include "platform/engine/Format.h"

namespace engine {

namespace {
// Strings go in bare, without quotes or escapes.
std::string ValueText(const NamedEvent::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return Format::Shortest(*real);
    }
    // Only the integer alternative is left by now.
    return std::to_string(std::get<std::int64_t>(value));
}
}  // namespace

std::string NamedEvent::Text() const {
    std::string out = name;
    if (valueToSum) {
        out.append("=").append(Format::Shortest(*valueToSum));
    }
    // Without parameters the braces are left out too, so "Level_up" stays "Level_up".
    if (parameters.empty()) {
        return out;
    }
    out.append("{");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) {
            out.append(",");
        }
        out.append(parameters[i].first).append("=").append(ValueText(parameters[i].second));
    }
    return out.append("}");
}

}  // namespace engine
