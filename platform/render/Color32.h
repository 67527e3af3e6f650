/*
 * Packs a float colour into four bytes and unpacks it again, with channels outside 0..1 clamped on
 * the way in.
 */
#pragma once
#include <cstdint>

#include "platform/math/Color.h"

namespace engine {

// One RGBA pixel with 8 bits per channel, as textures store them.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}

    static Color32 From(Color c) {
        const auto byte = [](float v) {
            // Clamping comes before the cast, which would otherwise wrap: 1.5 becomes 255, -0.2
            // becomes 0, and 0.2 becomes 51.
            return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
        };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
