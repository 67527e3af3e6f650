#pragma once
#include <cstdint>
#include <limits>

// The game's counters (gems, level numbers, balls brought home, prices) stop at the ends of
// int instead of wrapping round: signed overflow is undefined, and a balance that wrapped
// would make the richest player poor.
class SaturatingInt {
  public:
    static constexpr int Clamp(std::int64_t value) {
        if (value > std::numeric_limits<int>::max()) {
            return std::numeric_limits<int>::max();
        }
        if (value < std::numeric_limits<int>::min()) {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(value);
    }
    static constexpr int Add(int a, int b) { return Clamp(static_cast<std::int64_t>(a) + b); }
    static constexpr int Multiply(int a, int b) { return Clamp(static_cast<std::int64_t>(a) * b); }
};
