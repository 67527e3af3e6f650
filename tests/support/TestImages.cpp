/*
 * Encodes small one-colour pictures in memory and returns the bytes of the finished file. Png
 * fills a whole RGBA buffer and uses libpng's simplified API, while Jpeg feeds libjpeg the same
 * RGB row again and again. Neither keeps state between calls.
 */
#include "tests/support/TestImages.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

namespace testsupport {

std::vector<std::uint8_t> TestImages::Png(int width, int height, std::uint8_t r, std::uint8_t g,
                                          std::uint8_t b, std::uint8_t a) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            // Only red differs in the top row, so passing r = 255 makes it look like the rest and
            // hides a flipped picture.
            p[0] = y == 0 ? 255 : r;
            p[1] = g;
            p[2] = b;
            p[3] = a;
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Without a buffer this call only works out the size needed; the second one writes. Row stride
    // 0 means tightly packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error("PNG size");
    }
    std::vector<std::uint8_t> file(size);
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error("PNG write");
    }
    // The second call sets `size` to the bytes really written, so any surplus is cut off.
    file.resize(size);
    return file;
}

std::vector<std::uint8_t> TestImages::Jpeg(int width, int height, std::uint8_t r, std::uint8_t g,
                                           std::uint8_t b) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so they come after it and before the quality.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = r;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = b;
    }
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Copied out because libjpeg allocated the buffer with malloc and leaves freeing it to the
    // caller.
    std::vector<std::uint8_t> file(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return file;
}

}  // namespace testsupport
