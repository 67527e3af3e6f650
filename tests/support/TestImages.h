#pragma once
// Image files made by tests (libpng, libjpeg): a picture of a given size in one colour, so a
// decoder's output can be checked against what went in.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class TestImages {
  public:
    TestImages() = delete;

    // RGBA pixels, every one (r, g, b, a); the top row has r = 255 instead, so the row order
    // of a decoder shows.
    static std::vector<std::uint8_t> Png(int width, int height, std::uint8_t r, std::uint8_t g,
                                         std::uint8_t b, std::uint8_t a = 255);
    static std::vector<std::uint8_t> Jpeg(int width, int height, std::uint8_t r, std::uint8_t g,
                                          std::uint8_t b);
    static std::string AsText(const std::vector<std::uint8_t>& bytes) {
        return std::string(bytes.begin(), bytes.end());
    }
};

}  // namespace testsupport
