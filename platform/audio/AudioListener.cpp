/*
 * Forwards the static switches to the current runtime's AudioOutput, which holds the state, so
 * every listener shares one pause and one volume.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioOutput.h"

namespace engine {

bool AudioListener::pause() {
    return AudioOutput::Current().paused();
}

void AudioListener::setPause(bool paused) {
    Runtime& runtime = Runtime::Current();
    if (!runtime.IsMainThread()) {
        // The output is looked up when the posted call runs, not on the calling thread.
        runtime.mainThread().Post([paused] { AudioOutput::Current().SetPaused(paused); });
        return;
    }
    runtime.Service<AudioOutput>().SetPaused(paused);
}

float AudioListener::volume() {
    return AudioOutput::Current().volume();
}

void AudioListener::setVolume(float volume) {
    AudioOutput::Current().SetVolume(volume);
}

}  // namespace engine
