/*
 * Runs a particle effect as a small state machine with a clock and counters in place of particles.
 * Play, Stop, Pause and Clear go through ForEach, which applies one action to this effect and, if
 * asked, to those below it. OnEnable joins the frame ticker and OnDisable leaves it, while Advance
 * moves the clock only during play. The codec at the end fills the settings that OnEnable and
 * Advance consult.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/FrameTicker.h"

namespace engine {

// Members missing from this list take their in-class defaults, so the counters of a copy start at
// 0 too.
ParticleSystem::ParticleSystem(const ParticleSystem& other) : Component(other), main(other.main) {}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& action) {
    action(*this);
    if (!withChildren) {
        return;
    }
    for (ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>()) {
        // Keeps this effect from being handled twice if the search returns it as well; Clear would
        // otherwise count 2.
        if (child != this) {
            action(*child);
        }
    }
}

void ParticleSystem::PlaySelf() {
    if (!gameObject().activeInHierarchy() || state_ == State::Playing) {
        return;
    }
    // An effect that ran out leaves time_ at main.duration, so a fresh start must rewind; a paused
    // one keeps its time.
    if (state_ == State::Stopped) {
        time_ = 0.0f;
    }
    state_ = State::Playing;
    // Resuming from a pause counts as a play too.
    ++playCount_;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        ps.state_ = State::Stopped;
        ps.time_ = 0.0f;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        if (ps.state_ == State::Playing) {
            ps.state_ = State::Paused;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ++ps.clearCount_; });
}

void ParticleSystem::Emit(int count) {
    if (count > 0) {
        emitted_ += count;
    }
}

void ParticleSystem::OnEnable() {
    FrameTicker<ParticleSystem>::Add(*this);
    if (main.playOnAwake) {
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    FrameTicker<ParticleSystem>::Remove(*this);
    state_ = State::Stopped;
    time_ = 0.0f;
    ++clearCount_;
}

void ParticleSystem::Advance(const TimeState& clock) {
    if (state_ != State::Playing) {
        return;
    }
    const float delta = main.useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    // A negative speed acts as 0 and holds the clock.
    time_ += delta * std::max(0.0f, main.simulationSpeed);
    if (time_ < main.duration) {
        return;
    }
    if (main.loop && main.duration > 0.0f) {
        // Keeps the overshoot: with a duration of 5, a clock at 5.2 wraps to 0.2. A duration of 0
        // ends the effect instead, since fmod by 0 gives NaN.
        time_ = std::fmod(time_, main.duration);
    } else {
        time_ = main.duration;
        state_ = State::Stopped;
    }
}

void FieldCodec<ParticleSystem::MainModule>::Read(const nlohmann::json& j,
                                                  ParticleSystem::MainModule& out,
                                                  LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object of main settings");
    }
    const std::string field = ctx.field;
    for (const auto& [key, value] : j.items()) {
        // Built from the saved path, so a second key gives "main.loop" and not
        // "main.duration.loop". Settings without a key keep their values.
        ctx.field = field + "." + key;
        if (key == "duration") {
            FieldCodec<float>::Read(value, out.duration, ctx);
        } else if (key == "loop") {
            FieldCodec<bool>::Read(value, out.loop, ctx);
        } else if (key == "playOnAwake") {
            FieldCodec<bool>::Read(value, out.playOnAwake, ctx);
        } else if (key == "startColor") {
            FieldCodec<Color>::Read(value, out.startColor, ctx);
        } else if (key == "startSize") {
            FieldCodec<float>::Read(value, out.startSize, ctx);
        } else if (key == "startLifetime") {
            FieldCodec<float>::Read(value, out.startLifetime, ctx);
        } else if (key == "startSpeed") {
            FieldCodec<float>::Read(value, out.startSpeed, ctx);
        } else if (key == "simulationSpeed") {
            FieldCodec<float>::Read(value, out.simulationSpeed, ctx);
        } else if (key == "useUnscaledTime") {
            FieldCodec<bool>::Read(value, out.useUnscaledTime, ctx);
        } else if (key == "maxParticles") {
            FieldCodec<int>::Read(value, out.maxParticles, ctx);
        } else {
            ctx.Fail("unknown main setting");
        }
    }
    ctx.field = field;
}

}  // namespace engine
