/*
 * Keeps one sound manager across scenes and plays its clips through a shared effects source. Awake
 * settles which manager stays before it applies the stored switch, so a copy that goes away
 * changes no setting.
 */
#include "levels/classic/SoundManager.h"

#include "levels/classic/ClassicKeys.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"

namespace {
constexpr float kFullVolume = 1.0f;
constexpr float kPercent = 100.0f;
}  // namespace

void SoundManager::Awake() {
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    SetIsOn(engine::PlayerPrefs::GetInt(ClassicKeys::Sound, 0) == 1);
    engine::DontDestroyOnLoad(gameObject());
}

void SoundManager::SetIsOn(bool on) {
    isOn = on;
    for (const auto& source : {sfxSource, musicSource}) {
        if (source) {
            source->setEnabled(on);
        }
    }
    engine::PlayerPrefs::SetInt(ClassicKeys::Sound, on ? 1 : 0);
}

void SoundManager::Win() {
    PlayOnce(winSound, kFullVolume);
}

void SoundManager::Ball() {
    PlayOnce(ballSound, kFullVolume);
}

void SoundManager::Hit(float power) {
    // A power of 50 plays at volume 0.5.
    PlayOnce(hitSound, power / kPercent);
}

// With the sound switched off the source is disabled and would only warn that it cannot play.
void SoundManager::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    engine::AudioSource* source = sfxSource.get();
    if (!source || !source->isActiveAndEnabled() || !clip) {
        return;
    }
    // The volume belongs to the shared source, so each sound sets its own; otherwise a win after a
    // hit of power 30 would play at 0.3.
    source->setVolume(volume);
    source->PlayOneShot(clip);
}
