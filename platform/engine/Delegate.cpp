/*
 * Numbers closures atomically from 1, leaving 0 to mean no closure.
 */
#include "platform/engine/Delegate.h"

#include <atomic>

namespace engine::detail {

std::uint64_t NextClosureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace engine::detail
