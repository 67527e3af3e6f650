#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// A caller-chosen name of a tween, for killing or pausing a group of tweens at once.
// Empty (monostate) matches nothing.
using TweenId = std::variant<std::monostate, std::int64_t, std::string>;

}  // namespace engine
