/*
 * Stops the player's audio source; an empty handle makes it a no-op.
 */
#include "core/NewSFXManager.h"

void NewSFXManager::StopMusic() {
    if (engine::AudioSource* source = audiosource.get()) {
        source->Stop();
    }
}
