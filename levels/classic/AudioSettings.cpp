/*
 * Keeps two objects in opposite states to mirror the sound setting. Awake and ChangeSettings both
 * read the state through SoundIsOn, so after a press the display shows what the manager reports.
 */
#include "levels/classic/AudioSettings.h"

#include "levels/classic/ClassicKeys.h"
#include "levels/classic/SoundManager.h"
#include "platform/engine/PlayerPrefs.h"

void AudioSettings::Awake() {
    Show(SoundIsOn());
}

void AudioSettings::ChangeSettings() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetIsOn(!sound->IsOn());
    }
    Show(SoundIsOn());
}

bool AudioSettings::SoundIsOn() {
    if (const SoundManager* sound = SoundManager::Instance()) {
        return sound->IsOn();
    }
    // With nothing stored, the default of 0 shows as off.
    return engine::PlayerPrefs::GetInt(ClassicKeys::Sound, 0) == 1;
}

void AudioSettings::Show(bool soundOn) {
    if (on) {
        on->SetActive(soundOn);
    }
    if (off) {
        off->SetActive(!soundOn);
    }
}
