#pragma once
#include <array>
#include <cstdint>
#include <limits>

namespace engine {

// A small, fast pseudo-random generator (xoshiro128**) with the engine's range rules. The
// same seed always gives the same sequence, on every platform and build. Usable with the
// standard distributions and algorithms (it is a uniform random bit generator). Not for
// secrets. One instance is not thread-safe; give each user its own.
class RandomGenerator {
  public:
    using result_type = std::uint32_t;

    explicit RandomGenerator(std::uint64_t seed);
    // Seeded from the operating system's entropy source.
    static RandomGenerator FromEntropy();

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()() { return NextUInt(); }

    std::uint32_t NextUInt();
    // A whole number from a (included) to b (excluded), in either order: (6, -6) gives -5 to 6.
    // (a, a) gives a.
    int Range(int a, int b);
    // A number between a and b, both included, in either order.
    float Range(float a, float b);
    // A number from 0 to 1, both included.
    float value();

  private:
    std::uint32_t Below(std::uint32_t bound);  // uniform in [0, bound), bound > 0
    std::array<std::uint32_t, 4> state_{};
};

}  // namespace engine
