#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace engine {

struct AudibleVoice;

// A sound emitter on an object. Play() starts its clip from the beginning (isPlaying until the
// clip ends, or for ever when looping); PlayOneShot() lays further sounds over it, each playing
// to its end. Sound runs on real time: the time scale does not slow it, only Pause() on the
// source or the listener's global pause (AudioListener::setPause) hold it. Stop() silences the
// clip and the one-shots alike. A disabled source (or one on an inactive object) plays nothing;
// disabling it stops it, and with playOnAwake it plays its clip again when enabled.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    // A copy has the same settings and is silent.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    // 0 to 1; values outside are clamped.
    float volume() const { return volume_; }
    void setVolume(float volume);
    // Playback rate; 0 to 3.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }
    // Keeps playing through the listener's global pause.
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void setIgnoreListenerPause(bool on) { ignoreListenerPause_ = on; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // The clip started by Play() is playing (also while the listener's pause holds it).
    bool isPlaying() const { return main_.has_value() && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip started by Play().
    float time() const { return main_ ? main_->time : 0.0f; }
    // Sounds started by PlayOneShot() that have not ended.
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    // Used by AudioOutput.
    void Advance(float realDelta, bool listenerPaused);
    void AppendAudible(std::vector<AudibleVoice>& out, bool listenerPaused,
                       float listenerVolume) const;

  private:
    friend void RegisterAudioTypes();
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float time = 0.0f;
        float volumeScale = 1.0f;
    };
    bool CanPlay(const char* operation) const;
    float EffectiveVolume(float scale) const;
    void Record(const AudioClip* clip, const char* operation, float volume) const;
    bool Ended(Voice& voice, float delta, bool loop) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    bool ignoreListenerPause_ = false;

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
};

}  // namespace engine
