// PNG and JPEG files decode into textures of the file's size, rows bottom to top; anything
// else leaves the texture as it was.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/ImageFileDecoder.h"
#include "platform/render/Texture2D.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestImages.h"

namespace {

using testsupport::TestImages;

class ImageFileDecoderTest : public enginetest::EngineTest {
  protected:
    // The decoder is installed into the runtime of this test, which must therefore exist before
    // SetUp runs.
    void SetUp() override { engine::ImageFileDecoder::Install(*runtime); }
};

TEST_F(ImageFileDecoderTest, PngAndJpegTakeTheirSizeAndPixels) {
    // Starts at a size that differs from the file's, so the checks below show that loading resized
    // it.
    auto png = std::make_unique<engine::Texture2D>(2, 2);
    ASSERT_TRUE(png->LoadImage(TestImages::Png(5, 3, 10, 20, 30, 128)));
    EXPECT_EQ(png->width(), 5);
    EXPECT_EQ(png->height(), 3);
    const std::vector<engine::Color32> pixels = png->GetPixels32();
    EXPECT_EQ(pixels.front(), engine::Color32(10, 20, 30, 128));  // bottom row first
    EXPECT_EQ(pixels.back(), engine::Color32(255, 20, 30, 128));  // the file's top row
    // Letting the pointer go does not release a texture; Destroy does.
    png->Destroy();

    auto jpeg = std::make_unique<engine::Texture2D>(2, 2);
    ASSERT_TRUE(jpeg->LoadImage(TestImages::Jpeg(16, 9, 0, 200, 0)));
    EXPECT_EQ(jpeg->width(), 16);
    EXPECT_EQ(jpeg->height(), 9);
    // Row 4 of 9 and column 8 of 16, near the middle of the picture.
    const engine::Color32 middle = jpeg->GetPixels32()[4 * 16 + 8];
    // JPEG is lossy, so the colour is only close to the one written. The format has no alpha, and
    // the pixel comes out opaque.
    EXPECT_NEAR(middle.g, 200, 6);
    EXPECT_EQ(middle.a, 255);
    jpeg->Destroy();
}

TEST_F(ImageFileDecoderTest, BytesThatDoNotDecodeLeaveTheTextureUnchanged) {
    std::vector<std::uint8_t> truncatedPng = TestImages::Png(8, 8, 1, 2, 3);
    // Half the bytes still begin like a PNG, so the failure comes from incomplete data and not
    // from an unknown format.
    truncatedPng.resize(truncatedPng.size() / 2);
    const std::vector<std::uint8_t> text{'{', '}'};
    const std::vector<std::uint8_t> headerOnly{0xFF, 0xD8, 0xFF, 0xE0};
    for (const auto& bytes : {truncatedPng, text, headerOnly}) {
        // A fresh texture for each input, at a size unlike the 8 × 8 of the cut PNG, so a size
        // taken from a failed decode would show.
        auto texture = std::make_unique<engine::Texture2D>(4, 2);
        EXPECT_FALSE(texture->LoadImage(bytes));
        EXPECT_EQ(texture->width(), 4);
        EXPECT_EQ(texture->height(), 2);
        texture->Destroy();
    }
}

}  // namespace
