/*
 * Binds the field names used in data to the private members of the audio types, which friend
 * declarations in AudioSource and AudioClip allow. Values bound this way bypass the setters, so
 * the code that uses volume, pitch and length clamps them again.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_)
        .Field("pitch", &AudioSource::pitch_)
        .Field("loop", &AudioSource::loop_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Field("mute", &AudioSource::mute_)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause_);
    // No fields, as the listener keeps no state of its own.
    registry.Component<AudioListener>("AudioListener");
    registry.Asset<AudioClip>("AudioClip").Field("length", &AudioClip::length_);
}

}  // namespace engine
