/*
 * Uses the stored integer directly as the volume: 1 is full, 0 is silent, and a missing key counts
 * as 1.
 */
#include "core/SoundSwitch.h"

#include "core/TagIDs.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/PlayerPrefs.h"

void SoundSwitch::OnEnable() {
    if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) {
        source->setVolume(static_cast<float>(engine::PlayerPrefs::GetInt(TagIDs::SoundEnable, 1)));
    }
}
