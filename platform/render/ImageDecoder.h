#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/render/Color32.h"

namespace engine {

// An image file turned into pixels, rows bottom to top like texture pixels.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

// The image-file decoder that Texture2D::LoadImage uses in this run. None is built in: the
// platform that knows the file formats installs one; without it nothing decodes.
class ImageDecoder : public RuntimeService {
  public:
    using Decode = std::function<std::optional<DecodedImage>(std::span<const std::uint8_t>)>;

    explicit ImageDecoder(Runtime& runtime) {}

    void Set(Decode decode) { decode_ = std::move(decode); }
    std::optional<DecodedImage> Run(std::span<const std::uint8_t> bytes) const {
        return decode_ ? decode_(bytes) : std::nullopt;
    }

  private:
    Decode decode_;
};

}  // namespace engine
