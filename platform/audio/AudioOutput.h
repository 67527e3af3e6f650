#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"

namespace engine {

class AudioSource;

// One thing that happened to the sound: a call on a source (operation "Play", "PlayOneShot",
// "Pause", "UnPause", "Stop") or on the listener (source "AudioListener", operation "Pause" or
// "UnPause"). `time` is real time since start-up; `volume` is the source's volume times the
// one-shot's scale, 0 when the source is muted.
struct AudioEvent {
    double time = 0.0;
    std::string source;
    std::string clip;
    std::string operation;
    float volume = 0.0f;
};

// A voice that can be heard now.
struct AudibleVoice {
    std::string source;
    std::string clip;
    float volume = 0.0f;
    bool oneShot = false;
};

// The sound output of one run: it advances every enabled audio source on real time once a frame
// (Animate phase), holds the listener's global pause and volume, and records what the game did
// so that tests can read it and clear it.
class AudioOutput : public RuntimeService {
  public:
    explicit AudioOutput(Runtime& runtime);

    static AudioOutput& Current() { return Runtime::Current().Service<AudioOutput>(); }

    const std::vector<AudioEvent>& events() const { return events_; }
    // The events of one operation ("PlayOneShot" ...), in order.
    std::vector<AudioEvent> EventsOf(std::string_view operation) const;
    void Clear() { events_.clear(); }
    // Everything sounding now: playing, not paused, not held by the listener's pause, and with
    // the listener's volume applied.
    std::vector<AudibleVoice> Audible() const;

    bool paused() const { return paused_; }
    void SetPaused(bool paused);
    float volume() const { return volume_; }
    void SetVolume(float volume);

    // Used by AudioSource.
    void Record(std::string source, std::string clip, std::string operation, float volume);
    void Join(AudioSource& source);
    void Leave(AudioSource& source);

  private:
    void Advance();

    Runtime& runtime_;
    std::vector<AudioEvent> events_;
    std::vector<Handle<AudioSource>> sources_;
    bool paused_ = false;
    float volume_ = 1.0f;
};

}  // namespace engine
