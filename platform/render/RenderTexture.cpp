/*
 * Builds a render texture after checking that both sides lie between 1 and kMaxSize; a bad size
 * throws before SetSize is reached.
 */
#include "platform/render/RenderTexture.h"

#include <stdexcept>
#include <string>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth) : depth_(depth) {
    if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize) {
        throw std::invalid_argument("render texture size " + std::to_string(width) + " x " +
                                    std::to_string(height) + " is out of range");
    }
    SetSize(width, height);
}

}  // namespace engine
