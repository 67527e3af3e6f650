#include "platform/render/ImageFileDecoder.h"

// jpeglib.h needs the declarations of <cstdio> before it.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "platform/render/Texture.h"

namespace engine {

namespace {

bool SizeAllowed(std::uint64_t width, std::uint64_t height) {
    return width > 0 && height > 0 && width <= static_cast<std::uint64_t>(Texture::kMaxSize) &&
           height <= static_cast<std::uint64_t>(Texture::kMaxSize);
}

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to
// the decode call. Nothing with a destructor lives between the jump and its target.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void OnJpegMessage(j_common_ptr) {}

// Decodes into `out` (sized here); false on any error. Kept free of C++ objects with
// destructors so that the error jump skips none.
bool RunJpeg(const std::uint8_t* data, unsigned long size, DecodedImage* out,
             std::vector<std::uint8_t>* row) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = &OnJpegError;
    error.manager.output_message = &OnJpegMessage;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    if (!SizeAllowed(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    out->width = width;
    out->height = height;
    out->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                       Color32{});
    row->assign(static_cast<std::size_t>(width) * 3, 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row->data()};
        const int y = static_cast<int>(info.output_scanline);
        jpeg_read_scanlines(&info, rows, 1);
        // JPEG rows run top to bottom; texture rows bottom to top.
        Color32* target = out->pixels.data() + static_cast<std::size_t>(height - 1 - y) * width;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row->data() + static_cast<std::size_t>(x) * 3;
            target[x] = Color32(p[0], p[1], p[2], 255);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::optional<DecodedImage> ImageFileDecoder::Decode(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= sizeof(kPng) && std::memcmp(bytes.data(), kPng, sizeof(kPng)) == 0) {
        return DecodePng(bytes);
    }
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return DecodeJpeg(bytes);
    }
    return std::nullopt;
}

std::optional<DecodedImage> ImageFileDecoder::DecodePng(std::span<const std::uint8_t> bytes) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        png_image_free(&image);
        return std::nullopt;
    }
    if (!SizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    DecodedImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    // A negative stride writes the rows bottom up, the order texture pixels use.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), stride, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

std::optional<DecodedImage> ImageFileDecoder::DecodeJpeg(std::span<const std::uint8_t> bytes) {
    DecodedImage out;
    std::vector<std::uint8_t> row;
    if (!RunJpeg(bytes.data(), static_cast<unsigned long>(bytes.size()), &out, &row)) {
        return std::nullopt;
    }
    return out;
}

void ImageFileDecoder::Install(Runtime& runtime) {
    runtime.Service<ImageDecoder>().Set(&ImageFileDecoder::Decode);
}

}  // namespace engine
