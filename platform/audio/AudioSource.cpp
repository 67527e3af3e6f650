/*
 * Keeps one main voice and a list of one-shot voices, and ages them by time alone. Play and
 * PlayOneShot create voices, Advance moves them on once a frame and drops those that have ended,
 * and AppendAudible lists the rest with their loudness. A single paused flag holds both kinds.
 * OnEnable joins the output that drives all this and OnDisable leaves it.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioOutput.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      mute_(other.mute_),
      ignoreListenerPause_(other.ignoreListenerPause_) {}

void AudioSource::setVolume(float volume) {
    volume_ = Mathf::Clamp01(volume);
}

void AudioSource::setPitch(float pitch) {
    pitch_ = Mathf::Clamp(pitch, 0.0f, 3.0f);
}

float AudioSource::EffectiveVolume(float scale) const {
    // The volume is clamped again because loaded field values do not pass through the setter. The
    // scale has no upper limit: volume 0.5 with scale 3 gives 1.5.
    return mute_ ? 0.0f : Mathf::Clamp01(volume_) * std::max(0.0f, scale);
}

bool AudioSource::CanPlay(const char* operation) const {
    if (isActiveAndEnabled()) {
        return true;
    }
    Debug::LogWarning(std::string("AudioSource.") + operation + " on '" + gameObject().name() +
                      "': the source is disabled");
    return false;
}

void AudioSource::Record(const AudioClip* clip, const char* operation, float volume) const {
    AudioOutput::Current().Record(gameObject().name(), clip ? clip->name() : std::string(),
                                  operation, volume);
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay("Play")) {
        return;
    }
    // A fresh voice replaces a running one, so the clip restarts at 0. Clearing the flag also
    // releases one-shots that were paused.
    main_ = Voice{clip_, 0.0f, 1.0f};
    paused_ = false;
    Record(clip_.get(), "Play", EffectiveVolume(1.0f));
}

void AudioSource::Pause() {
    // With nothing sounding the flag stays clear, so a later one-shot is not held by an earlier
    // Pause.
    if (paused_ || (!main_ && oneShots_.empty())) {
        return;
    }
    paused_ = true;
    Record(main_ ? main_->clip.get() : nullptr, "Pause", EffectiveVolume(1.0f));
}

void AudioSource::UnPause() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    Record(main_ ? main_->clip.get() : nullptr, "UnPause", EffectiveVolume(1.0f));
}

void AudioSource::Stop() {
    if (!main_ && oneShots_.empty()) {
        paused_ = false;
        return;
    }
    // This copy keeps the clip alive past the reset and clear, for Record to read its name.
    // Without a main voice the newest one-shot is named.
    const std::shared_ptr<AudioClip> stopped = main_ ? main_->clip : oneShots_.back().clip;
    main_.reset();
    oneShots_.clear();
    paused_ = false;
    Record(stopped.get(), "Stop", EffectiveVolume(1.0f));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("AudioSource.PlayOneShot on '" + gameObject().name() +
                          "' without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) {
        return;
    }
    // Recorded first, because the next step moves the clip away. A one-shot added while the source
    // is paused waits for UnPause or Play.
    Record(clip.get(), "PlayOneShot", EffectiveVolume(volumeScale));
    oneShots_.push_back(Voice{std::move(clip), 0.0f, std::max(0.0f, volumeScale)});
}

void AudioSource::OnEnable() {
    AudioOutput::Current().Join(*this);
    if (playOnAwake_ && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    // Either lookup may give null, and then there is no list to leave.
    if (Runtime* runtime = Runtime::TryCurrent()) {
        if (auto* output = runtime->TryService<AudioOutput>()) {
            output->Leave(*this);
        }
    }
}

bool AudioSource::Ended(Voice& voice, float delta, bool loop) const {
    voice.time += delta;
    const float length = voice.clip->length();
    if (voice.time < length) {
        return false;
    }
    // Wrapping keeps the overshoot so a loop does not drift: with length 1.5, a voice at 1.4
    // advanced by 0.3 reaches 1.7 and goes on from 0.2.
    if (loop) {
        // A looping clip without length has nothing to wrap; it stays at its start.
        voice.time = length > 0.0f ? std::fmod(voice.time, length) : 0.0f;
        return false;
    }
    return true;
}

void AudioSource::Advance(float realDelta, bool listenerPaused) {
    if (paused_ || (listenerPaused && !ignoreListenerPause_)) {
        return;
    }
    // Pitch scales the ageing of all voices: at pitch 2 a frame of 0.02 s counts as 0.04 s, and at
    // 0 they stand still.
    const float delta = realDelta * Mathf::Clamp(pitch_, 0.0f, 3.0f);
    if (main_ && Ended(*main_, delta, loop_)) {
        main_.reset();
    }
    // One-shots end at their length even when the source is set to loop.
    std::erase_if(oneShots_, [&](Voice& voice) { return Ended(voice, delta, false); });
}

void AudioSource::AppendAudible(std::vector<AudibleVoice>& out, bool listenerPaused,
                                float listenerVolume) const {
    // The same test as in Advance, so a held voice is never listed. A muted one is, with volume 0.
    if (paused_ || (listenerPaused && !ignoreListenerPause_)) {
        return;
    }
    const std::string& source = gameObject().name();
    if (main_) {
        out.push_back({source, main_->clip->name(), EffectiveVolume(1.0f) * listenerVolume, false});
    }
    for (const Voice& voice : oneShots_) {
        out.push_back({source, voice.clip->name(),
                       EffectiveVolume(voice.volumeScale) * listenerVolume, true});
    }
}

}  // namespace engine
