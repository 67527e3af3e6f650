/*
 * Draws the game's random numbers from one process-wide generator and identifiers from a second,
 * each behind its own mutex, so that asking for a GUID never shifts the sequence that InitState
 * made repeatable.
 */
#include "platform/engine/Random.h"

#include <fmt/format.h>

#include <mutex>

namespace engine {

namespace {

struct SharedGenerator {
    std::mutex mutex;
    RandomGenerator generator = RandomGenerator::FromEntropy();
};

SharedGenerator& Shared() {
    static SharedGenerator shared;
    return shared;
}

SharedGenerator& GuidSource() {
    static SharedGenerator source;
    return source;
}

}  // namespace

void Random::InitState(int seed) {
    SharedGenerator& shared = Shared();
    const std::scoped_lock lock(shared.mutex);
    // Going through uint32_t keeps a negative seed from being sign-extended: -1 seeds with
    // 0xFFFFFFFF, not with 64 one bits.
    shared.generator =
        RandomGenerator(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
}

int Random::Range(int a, int b) {
    SharedGenerator& shared = Shared();
    const std::scoped_lock lock(shared.mutex);
    return shared.generator.Range(a, b);
}

float Random::Range(float a, float b) {
    SharedGenerator& shared = Shared();
    const std::scoped_lock lock(shared.mutex);
    return shared.generator.Range(a, b);
}

float Random::value() {
    SharedGenerator& shared = Shared();
    const std::scoped_lock lock(shared.mutex);
    return shared.generator.value();
}

std::string Random::NewGuid() {
    std::uint32_t words[4];
    {
        SharedGenerator& source = GuidSource();
        const std::scoped_lock lock(source.mutex);
        for (std::uint32_t& word : words) {
            word = source.generator.NextUInt();
        }
    }
    // Clears the top digit of the low half before setting it: 0x12345678 becomes 0x12344678.
    words[1] = (words[1] & 0xFFFF0FFFu) | 0x00004000u;  // version 4
    // Two bits stay random, so the 17th digit is 8, 9, a or b.
    words[2] = (words[2] & 0x3FFFFFFFu) | 0x80000000u;  // RFC 4122 variant
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", words[0], words[1], words[2], words[3]);
}

}  // namespace engine
