#include "platform/engine/RandomGenerator.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {

std::uint32_t RotateLeft(std::uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed) {
    // Spread the seed over the whole state, so that nearby seeds give unrelated sequences and
    // the state is never all zero.
    std::uint64_t mix = seed;
    const std::uint64_t low = SplitMix64(mix);
    const std::uint64_t high = SplitMix64(mix);
    state_ = {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
              static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(high >> 32)};
    if (std::all_of(state_.begin(), state_.end(), [](std::uint32_t word) { return word == 0; })) {
        state_[0] = 1;
    }
}

RandomGenerator RandomGenerator::FromEntropy() {
    std::random_device device;
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) | device();
    return RandomGenerator(seed);
}

std::uint32_t RandomGenerator::NextUInt() {
    const std::uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint32_t shifted = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= shifted;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

std::uint32_t RandomGenerator::Below(std::uint32_t bound) {
    // Lemire's multiply-and-reject: unbiased, one multiplication in the common case.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

int RandomGenerator::Range(int a, int b) {
    if (a == b) {
        return a;
    }
    // The span of two ints always fits 32 unsigned bits; the result never leaves [a, b).
    const auto span =
        static_cast<std::uint32_t>(std::max<std::int64_t>(a, b) - std::min<std::int64_t>(a, b));
    const std::int64_t step = Below(span);
    return static_cast<int>(a < b ? a + step : a - step);
}

float RandomGenerator::Range(float a, float b) {
    // In double, so that even the widest float range neither overflows nor leaves [a, b].
    const double t = value();
    const double mixed = static_cast<double>(a) + (static_cast<double>(b) - a) * t;
    return std::clamp(static_cast<float>(mixed), std::min(a, b), std::max(a, b));
}

float RandomGenerator::value() {
    // 2^24 evenly spaced values from 0 to 1; the division is exact at both ends.
    constexpr float kSteps = 16777215.0f;
    return static_cast<float>(NextUInt() >> 8) / kSteps;
}

}  // namespace engine
