#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Where an SDK stand-in runs the callbacks it makes.
enum class SdkDelivery : std::int32_t {
    MainThread,  // on the main thread: at once when fired there, else at the next frame
    Inline,      // on the thread that fires them, at once
    Worker,      // on the stand-in's own SDK thread, in order
    Deferred,    // held until the test calls Pump(), then run on the pumping thread
};

std::string_view ToText(SdkDelivery delivery);

}  // namespace engine
