/*
 * Keeps playback time for a list of named clips and plays them one at a time. Play rewinds and
 * marks one clip, Advance moves the marked clip forward and ends or wraps it, and the Stop methods
 * rewind. Each AnimationState holds its own time and playing flag, so no separate current clip is
 * stored. The component is registered with FrameTicker only between OnEnable and OnDisable.
 */
#include "platform/render/Animation.h"

#include <fmt/format.h>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/FrameTicker.h"

namespace engine {

// The call record is left out, so a copy starts with an empty one.
Animation::Animation(const Animation& other)
    : Component(other),
      clips_(other.clips_),
      clip_(other.clip_),
      playAutomatically_(other.playAutomatically_) {
    for (AnimationState& state : clips_) {
        state.time = 0.0f;
        state.playing = false;
    }
}

// With duplicate names the first clip wins. The pointer refers into clips_, so adding a clip can
// invalidate it.
AnimationState* Animation::Find(std::string_view clip) {
    for (AnimationState& state : clips_) {
        if (state.name == clip) {
            return &state;
        }
    }
    return nullptr;
}

const AnimationState* Animation::operator[](std::string_view clip) const {
    return const_cast<Animation*>(this)->Find(clip);
}

// Only the case without clips records "Play()"; otherwise the overload records the call by clip
// name, so each call leaves one entry.
bool Animation::Play() {
    if (!clip_.empty()) {
        return Play(clip_);
    }
    if (clips_.empty()) {
        calls_.push_back("Play()");
        return false;
    }
    return Play(clips_.front().name);
}

bool Animation::Play(std::string_view clip) {
    calls_.push_back(fmt::format("Play({})", clip));
    AnimationState* target = Find(clip);
    // An unknown clip is recorded too, but whatever was playing carries on.
    if (!target) {
        Debug::LogWarning(
            fmt::format("Animation on '{}': no clip '{}'", gameObject().name(), clip));
        return false;
    }
    for (AnimationState& state : clips_) {
        state.playing = false;
    }
    target->time = 0.0f;
    target->playing = true;
    return true;
}

void Animation::Stop() {
    calls_.push_back("Stop()");
    for (AnimationState& state : clips_) {
        state.playing = false;
        state.time = 0.0f;
    }
}

void Animation::Stop(std::string_view clip) {
    calls_.push_back(fmt::format("Stop({})", clip));
    if (AnimationState* state = Find(clip)) {
        state->playing = false;
        state->time = 0.0f;
    }
}

bool Animation::isPlaying() const {
    for (const AnimationState& state : clips_) {
        if (state.playing) {
            return true;
        }
    }
    return false;
}

bool Animation::IsPlaying(std::string_view clip) const {
    const AnimationState* state = (*this)[clip];
    return state && state->playing;
}

std::vector<std::string> Animation::clipNames() const {
    std::vector<std::string> names;
    for (const AnimationState& state : clips_) {
        names.push_back(state.name);
    }
    return names;
}

void Animation::OnEnable() {
    FrameTicker<Animation>::Add(*this);
    // Without this check an empty component would record a "Play()" each time it is enabled.
    if (playAutomatically_ && (!clip_.empty() || !clips_.empty())) {
        Play();
    }
}

// Unlike Stop, this keeps each clip's time; a later Play rewinds its clip anyway.
void Animation::OnDisable() {
    FrameTicker<Animation>::Remove(*this);
    for (AnimationState& state : clips_) {
        state.playing = false;
    }
}

void Animation::Advance(const TimeState& clock) {
    for (AnimationState& state : clips_) {
        if (!state.playing) {
            continue;
        }
        state.time += clock.deltaTime;
        if (state.time < state.length) {
            continue;
        }
        // The overshoot is kept so that a loop does not drift: with length 1.5, a time of 1.6
        // becomes 0.1. A looping clip of zero length takes the other branch and ends, as fmod by
        // zero would give NaN.
        if (state.loop && state.length > 0.0f) {
            state.time = std::fmod(state.time, state.length);
        } else {
            state.time = state.length;
            state.playing = false;
        }
    }
}

}  // namespace engine
