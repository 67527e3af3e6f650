#pragma once
#include <string>

#include "platform/engine/RandomGenerator.h"

namespace engine {

// The shared random sequence of the game, as the engine offers it. Seeded from the system at
// start; InitState makes it repeatable. Code that must not disturb this sequence (effects,
// identifiers) uses a RandomGenerator of its own. Safe to call from any thread.
class Random {
  public:
    static void InitState(int seed);
    // From a (included) to b (excluded), in either order: Range(6, -6) gives -5 to 6.
    static int Range(int a, int b);
    // Between a and b, both included, in either order.
    static float Range(float a, float b);
    // From 0 to 1, both included.
    static float value();

    // A new random identifier: 32 lower-case hexadecimal digits of a version-4 UUID, drawn
    // from a generator of its own seeded by the system, never from the shared sequence.
    static std::string NewGuid();
};

}  // namespace engine
