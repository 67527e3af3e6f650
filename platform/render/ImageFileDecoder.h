#pragma once
// PNG and JPEG files into pixels, on libpng and libjpeg: the file formats that downloaded
// pictures come in. Texture2D::LoadImage uses it once it is installed in a runtime.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/render/ImageDecoder.h"

namespace engine {

class ImageFileDecoder {
  public:
    ImageFileDecoder() = delete;

    // The image, rows bottom to top; none for bytes that neither decoder accepts (another
    // format, a broken file) and for images larger than Texture::kMaxSize a side.
    static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes);
    static std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes);
    static std::optional<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> bytes);

    // Makes the runtime's ImageDecoder use this one.
    static void Install(Runtime& runtime);
};

}  // namespace engine
