#pragma once
#include "platform/engine/Component.h"

namespace engine {

// The ears of the scene (usually on the camera) and the global switches of the sound.
class AudioListener : public Component {
  public:
    AudioListener() = default;
    AudioListener(const AudioListener&) = default;

    // While set, every audio source holds where it is (except those that ignore the listener's
    // pause); clearing it lets them go on. Other threads may call the setter (ad callbacks):
    // the change is then applied on the main thread at the next frame.
    static bool pause();
    static void setPause(bool paused);
    // Master volume 0 to 1.
    static float volume();
    static void setVolume(float volume);
};

}  // namespace engine
