/*
 * Plays a parsed script by registering Feed with the input service. Each call to Feed advances the
 * frame count, continues the taps and drags under way, then starts the entries that have come due.
 * Positions are worked out at that moment, and one that cannot be resolved goes through Report and
 * yields no point. Gestures point into the entries of script_, so that list must stay unchanged
 * while playing.
 */
#include "platform/input/TouchScriptPlayer.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputService.h"

namespace engine {

namespace {
// In seconds. Summed frame times can fall just short of a round value: 0.4999999 still counts as
// 0.5.
constexpr double kTimeTolerance = 1e-6;

// Gives the same words the script file uses, so a message can be matched to its event.
const char* KindName(TouchScriptKind k) {
    switch (k) {
        case TouchScriptKind::Down:
            return "down";
        case TouchScriptKind::Move:
            return "move";
        case TouchScriptKind::Up:
            return "up";
        case TouchScriptKind::Tap:
            return "tap";
        case TouchScriptKind::Drag:
            return "drag";
    }
    return "?";
}

// Does not clamp t; callers pass 0 to 1.
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
}  // namespace

TouchScriptPlayer::TouchScriptPlayer(TouchScript script) : script_(std::move(script)) {}

// Clears the progress and errors of an earlier run, so it can be called again to replay the
// script.
void TouchScriptPlayer::Play() {
    started_.assign(script_.entries().size(), false);
    gestures_.clear();
    errors_.clear();
    // Feed increments before use, so the first call sees frame 0.
    frame_ = -1;
    // The feeder holds `this`, so the player must stay at its address while subscribed.
    subscription_ = InputService::Current().AddFeeder([this](InputService& in) { Feed(in); });
}

// Leaves the progress as it stands. Play resets it, so a stopped script starts over and does not
// resume.
void TouchScriptPlayer::Stop() {
    subscription_.Reset();
}

// The frame test keeps a script that has not been fed yet from counting as finished. A script
// without entries finishes on its first frame.
bool TouchScriptPlayer::finished() const {
    return frame_ >= 0 && gestures_.empty() &&
           std::all_of(started_.begin(), started_.end(), [](bool s) { return s; });
}

void TouchScriptPlayer::Feed(InputService& input) {
    const double realTime = Runtime::Current().time().realTime;
    if (++frame_ == 0) {
        firstRealTime_ = realTime;
    }
    seconds_ = realTime - firstRealTime_;
    // Gestures under way finish before new ones start, so a finger is free for its next event.
    auto running = std::move(gestures_);
    // Continue appends the gestures that go on to this list, so it must be empty and separate from
    // the one being looped over.
    gestures_.clear();
    for (Gesture& g : running) {
        Continue(input, g);
    }
    // Entries due on the same frame start in file order, even if their written times differ.
    for (const TouchScriptEntry& e : script_.entries()) {
        const auto i = static_cast<std::size_t>(e.index);
        if (!started_[i] && Due(e)) {
            // Set before Start, so an event whose position fails is dropped and not tried again on
            // each frame.
            started_[i] = true;
            Start(input, e);
        }
    }
    // A tap started on this frame is still in gestures_, which keeps the feeder until its release
    // has been sent.
    if (finished()) {
        subscription_.Reset();
    }
}

bool TouchScriptPlayer::Due(const TouchScriptEntry& e) const {
    if (e.at.inFrames) {
        return static_cast<double>(frame_) >= e.at.value;
    }
    return seconds_ + kTimeTolerance >= e.at.value;
}

void TouchScriptPlayer::Start(InputService& input, const TouchScriptEntry& e) {
    switch (e.kind) {
        case TouchScriptKind::Up:
            if (!e.hasPoint) {
                input.PointerUp(e.finger);
                return;
            }
            [[fallthrough]];
        case TouchScriptKind::Down:
        case TouchScriptKind::Move:
        case TouchScriptKind::Tap: {
            const auto p = Resolve(input, e.point, e);
            if (!p) {
                return;
            }
            // A tap begins as a plain press; Continue sends its release on the next frame.
            const PointerEventKind kind = e.kind == TouchScriptKind::Move ? PointerEventKind::Move
                                          : e.kind == TouchScriptKind::Up ? PointerEventKind::Up
                                                                          : PointerEventKind::Down;
            input.Enqueue({kind, *p, e.finger});
            if (e.kind == TouchScriptKind::Tap) {
                gestures_.push_back({&e, frame_, seconds_});
            }
            return;
        }
        case TouchScriptKind::Drag: {
            Gesture g{&e, frame_, seconds_};
            // Unless both ends are world points, this resolves "to" as well, so a drag with an
            // unknown end is dropped before the finger goes down.
            const auto p = DragPoint(input, g, 0.0f);
            if (!p) {
                return;
            }
            input.PointerDown(*p, e.finger);
            gestures_.push_back(g);
            return;
        }
    }
}

// Advances a gesture by one frame; returning without adding it to gestures_ ends it. A drag of 2
// frames started on frame 10 moves to the middle on 11, to the end on 12 and lifts on 13.
void TouchScriptPlayer::Continue(InputService& input, Gesture& g) {
    const TouchScriptEntry& e = *g.entry;
    if (e.kind == TouchScriptKind::Tap || g.arrived) {
        input.PointerUp(e.finger);
        return;
    }
    const double t = e.duration.inFrames
                         ? static_cast<double>(frame_ - g.startFrame) / e.duration.value
                         : (seconds_ - g.startSeconds + kTimeTolerance) / e.duration.value;
    // A frame can overshoot the end: a 0.5 s drag with frames of 0.2 s gives about 0.4, 0.8 and
    // 1.2, and the last becomes 1.
    const float clamped = static_cast<float>(std::clamp(t, 0.0, 1.0));
    const auto p = DragPoint(input, g, clamped);
    if (!p) {
        input.PointerUp(e.finger);  // never leave a finger stuck on the screen
        return;
    }
    input.PointerMove(*p, e.finger);
    g.arrived = clamped >= 1.0f;
    gestures_.push_back(g);
}

// Gives the finger's position at fraction t of the drag. The ends are resolved anew on each call,
// so a drag to a moving object follows it.
std::optional<Vector2> TouchScriptPlayer::DragPoint(const InputService& input, const Gesture& g,
                                                    float t) {
    const TouchScriptEntry& e = *g.entry;
    using Space = TouchScriptPoint::Space;
    // Between two world points the finger follows the world path, also while the camera moves.
    if (e.from.space == Space::World && e.to.space == Space::World) {
        return WorldToScreen(input, Lerp(e.from.value, e.to.value, t), e);
    }
    const auto a = Resolve(input, e.from, e);
    // Skipped when the first end failed, so a failed drag is reported once and not twice.
    const auto b = a ? Resolve(input, e.to, e) : std::nullopt;
    if (!a || !b) {
        return std::nullopt;
    }
    return *a + (*b - *a) * t;
}

std::optional<Vector2> TouchScriptPlayer::Resolve(const InputService& input,
                                                  const TouchScriptPoint& p,
                                                  const TouchScriptEntry& e) {
    switch (p.space) {
        case TouchScriptPoint::Space::Screen:
            return Vector2{p.value.x, p.value.y};
        case TouchScriptPoint::Space::World:
            return WorldToScreen(input, p.value, e);
        case TouchScriptPoint::Space::Target:
            break;
    }
    const GameObject* target = Find(p.target);
    if (!target) {
        Report(e, "no active object named '" + p.target + "'");
        return std::nullopt;
    }
    // The service's own conversion comes first. If it is not set or gives no result, the object's
    // world position is used.
    if (input.objectToScreen) {
        if (auto screen = input.objectToScreen(*target)) {
            return screen;
        }
    }
    return WorldToScreen(input, target->transform().position(), e);
}

std::optional<Vector2> TouchScriptPlayer::WorldToScreen(const InputService& input, Vector3 world,
                                                        const TouchScriptEntry& e) {
    const auto& convert = worldToScreen ? worldToScreen : input.worldToScreen;
    if (!convert) {
        Report(e, "a world position needs a camera conversion, and none is set");
        return std::nullopt;
    }
    // A conversion that throws is reported as a failed position, so the exception does not leave
    // Feed.
    try {
        return convert(world);
    } catch (const std::exception& error) {
        Report(e, error.what());
        return std::nullopt;
    }
}

void TouchScriptPlayer::Report(const TouchScriptEntry& e, const std::string& what) {
    // Frame numbers are stored as doubles; the cast prints 10 and not 10.000000.
    std::string when = e.at.inFrames ? "frame " + std::to_string(static_cast<long long>(e.at.value))
                                     : "time " + std::to_string(e.at.value) + " s";
    std::string message = script_.source() + ": event " + std::to_string(e.index + 1) + " (" +
                          KindName(e.kind) + " at " + when + "): " + what;
    Debug::LogError(message);
    // Moved only after logging, which still needs the text.
    errors_.push_back(std::move(message));
}

}  // namespace engine
