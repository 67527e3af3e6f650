#pragma once
#include <cstddef>

namespace engine {

// The managed heap's collector of the real engine. There is no such heap here: Collect() only
// counts its calls (per run), so tests can see that a level reload asked for one.
class GC {
  public:
    static void Collect();
    static int collectCount();
    // Bytes the process's heap holds in live allocations.
    static std::size_t GetTotalMemory();
};

}  // namespace engine
