/*
 * Formats a logged call as one line, its time rounded to two decimals.
 */
#include "platform/sdk/SdkCall.h"

#include <fmt/format.h>

namespace engine {

std::string SdkCall::ToString() const {
    return fmt::format("t={:.2f} f={} {} {}", gameTime, frame, onMainThread ? "main" : "worker",
                       text);
}

}  // namespace engine
