#pragma once
#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Runtime.h"
#include "platform/math/Color.h"

namespace engine {

// A particle effect as state: whether it plays, how far into its cycle it is, and its settings.
// No particle is simulated; an effect plays for `main.duration` seconds of game time (scaled, so
// a time scale of 0 freezes it) and then stops by itself unless it loops. Play, Stop, Pause and
// Clear act on the active effects below it too unless told otherwise. Deactivating the object
// stops and clears the effect; with playOnAwake it plays again from the start when activated.
class ParticleSystem : public Component {
  public:
    // The main settings; data files write them as one object:
    // "main": {"duration": 1, "loop": false, "startColor": "#FF0000"}.
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        Color startColor = Color::white();
        float startSize = 1.0f;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
    };

    ParticleSystem() = default;
    // A copy has the same settings and starts stopped.
    ParticleSystem(const ParticleSystem& other);

    MainModule main;

    // Starts from the beginning when stopped, resumes when paused, and leaves a playing effect
    // as it is. Does nothing while the object is inactive.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Removes the particles alive now; the playing state is kept.
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return isPlaying(); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // What happened, for tests.
    int playCount() const { return playCount_; }
    int clearCount() const { return clearCount_; }
    int emittedCount() const { return emitted_; }

    void OnEnable() override;
    void OnDisable() override;
    void Advance(const TimeState& time);

  private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForEach(bool withChildren, F&& action);
    void PlaySelf();

    State state_ = State::Stopped;
    float time_ = 0.0f;
    int playCount_ = 0;
    int clearCount_ = 0;
    int emitted_ = 0;
};

template <>
struct FieldCodec<ParticleSystem::MainModule> {
    static void Read(const nlohmann::json& j, ParticleSystem::MainModule& out, LoadContext& ctx);
};

}  // namespace engine
