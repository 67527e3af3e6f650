/*
 * Subscribes to the input service, stores one PointerFrame per sampled frame, and can turn the
 * stored touches into a JSON event list.
 */
#include "platform/input/InputRecorder.h"

#include "platform/input/InputService.h"

namespace engine {

void InputRecorder::Start() {
    InputService& input = InputService::Current();
    // Makes the next sampled frame number 0: after 41 samplings first_ is 42, and the next Capture
    // sees 42 - 42.
    first_ = input.sampledFrames() + 1;
    subscription_ = input.AddObserver([this](const InputService& in) { Capture(in); });
}

void InputRecorder::Capture(const InputService& input) {
    PointerFrame f;
    f.frame = input.sampledFrames() - first_;
    f.mouseDown = input.GetMouseButtonDown(0);
    f.mouseHeld = input.GetMouseButton(0);
    f.mouseUp = input.GetMouseButtonUp(0);
    f.mousePosition = input.mousePosition();
    f.touches = input.touches();
    frames_.push_back(std::move(f));
}

// Reads only the touches, so real mouse input leaves no events in the script.
nlohmann::json InputRecorder::ToTouchScript() const {
    nlohmann::json events = nlohmann::json::array();
    for (const PointerFrame& f : frames_) {
        for (const Touch& t : f.touches) {
            const char* kind = nullptr;
            switch (t.phase) {
                case TouchPhase::Began:
                    kind = "down";
                    break;
                case TouchPhase::Moved:
                    kind = "move";
                    break;
                case TouchPhase::Ended:
                case TouchPhase::Canceled:
                    kind = "up";
                    break;
                // A resting finger needs no event, since its last down or move still holds. This
                // continue goes on with the next touch.
                case TouchPhase::Stationary:
                    continue;
            }
            events.push_back({{"frame", f.frame},
                              {"kind", kind},
                              {"finger", t.fingerId},
                              {"screen", {t.position.x, t.position.y}}});
        }
    }
    return {{"events", events}};
}

}  // namespace engine
