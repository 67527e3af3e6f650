/*
 * Builds a clip in code, storing a negative length as zero.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : length_(std::max(0.0f, lengthSeconds)) {
    setName(std::move(name));
}

}  // namespace engine
