#pragma once
// Captures the pointer state of every sampled frame (primary button, mouse position, touches),
// for tests that compare runs and for turning a played session into a touch script.
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/input/InputSubscription.h"
#include "platform/input/PointerFrame.h"

namespace engine {

class InputService;

class InputRecorder {
  public:
    // Records from the next sampled frame of the running engine's input.
    void Start();
    void Stop() { subscription_.Reset(); }
    bool recording() const { return subscription_.active(); }
    void Clear() { frames_.clear(); }
    const std::vector<PointerFrame>& frames() const { return frames_; }

    // A frame-timed touch script that replays the recorded fingers.
    nlohmann::json ToTouchScript() const;

  private:
    void Capture(const InputService& input);

    InputSubscription subscription_;
    std::vector<PointerFrame> frames_;
    std::int64_t first_ = 0;
};

}  // namespace engine
