#pragma once
// Plays a touch script through the input service of the running engine: each frame, before
// input is sampled, it queues the events that are due. Frame 0 is the first frame sampled
// after Play; times are unscaled seconds from that frame, so a paused game (time scale 0, as
// under a full-screen ad or the lose dialog) does not stop the finger. With a fixed frame time
// the same script gives the same input frame for frame, run after run.
//
// Positions are resolved on the frame they are used: world points through the main camera
// (worldToScreen here, or the input service's), targets by name or path among the active
// objects. A position that cannot be resolved is reported in errors() and the log, and its
// event is dropped (a drag in progress lifts its finger where it is).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputSubscription.h"
#include "platform/input/TouchScript.h"

namespace engine {

class InputService;

class TouchScriptPlayer {
  public:
    explicit TouchScriptPlayer(TouchScript script);
    TouchScriptPlayer(const TouchScriptPlayer&) = delete;
    TouchScriptPlayer& operator=(const TouchScriptPlayer&) = delete;

    // Starts from the beginning on the running engine's input.
    void Play();
    void Stop();
    bool playing() const { return subscription_.active(); }
    // Every event has been sent.
    bool finished() const;
    const std::vector<std::string>& errors() const { return errors_; }

    // Overrides the input service's conversion for this player when set.
    std::function<Vector2(Vector3 world)> worldToScreen;

  private:
    struct Gesture {
        const TouchScriptEntry* entry;
        std::int64_t startFrame;
        double startSeconds;
        bool arrived = false;  // a drag's last move has been sent; release next frame
    };

    void Feed(InputService& input);
    void Continue(InputService& input, Gesture& g);
    bool Due(const TouchScriptEntry& e) const;
    void Start(InputService& input, const TouchScriptEntry& e);
    std::optional<Vector2> Resolve(const InputService& input, const TouchScriptPoint& p,
                                   const TouchScriptEntry& e);
    std::optional<Vector2> DragPoint(const InputService& input, const Gesture& g, float t);
    std::optional<Vector2> WorldToScreen(const InputService& input, Vector3 world,
                                         const TouchScriptEntry& e);
    void Report(const TouchScriptEntry& e, const std::string& what);

    TouchScript script_;
    InputSubscription subscription_;
    std::vector<bool> started_;
    std::vector<Gesture> gestures_;
    std::vector<std::string> errors_;
    std::int64_t frame_ = -1;
    double seconds_ = 0.0;
    double firstRealTime_ = 0.0;
};

}  // namespace engine
