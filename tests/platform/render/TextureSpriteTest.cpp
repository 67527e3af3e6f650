/*
 * Checks pixel storage, size limits, image loading and explicit release of textures, and the rules
 * for cutting sprites from them. Both types keep a count of live objects that Destroy lowers and
 * dropping the last pointer does not. Errors are reported in different ways: bad sizes and pixel
 * counts throw, bad sprite arguments give null, and a failed image load returns false and keeps
 * the texture's size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/ImageDecoder.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

using engine::Color32;
using engine::Rect;
using engine::Sprite;
using engine::Texture2D;

class TextureSpriteTest : public rendertest::RenderTest {};

TEST_F(TextureSpriteTest, PixelsRoundTripAndAWrongCountIsRefused) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    // Stored row by row, so the pixel at (x, y) has index y · 2 + x, and (1, 1) is the last one.
    const std::vector<Color32> pixels = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {1, 2, 3, 4}};

    texture->SetPixels32(pixels);

    EXPECT_EQ(texture->GetPixels32(), pixels);
    EXPECT_EQ(texture->GetPixel(1, 1), pixels[3].ToColor());
    // x = 9 becomes 1 and y = -3 becomes 0, which is index 1.
    EXPECT_EQ(texture->GetPixel(9, -3), pixels[1].ToColor());  // clamped to the edge
    EXPECT_THROW(texture->SetPixels32(std::vector<Color32>(5)), std::invalid_argument);
    // The refused call must not have written anything before it threw.
    EXPECT_EQ(texture->GetPixels32(), pixels);
}

TEST_F(TextureSpriteTest, SizesOutsideTheDeviceRangeAreRefused) {
    // Zero is a valid size; the range is broken by negative values and by anything above kMaxSize.
    EXPECT_NO_THROW(Texture2D(0, 0));
    EXPECT_THROW(Texture2D(-1, 4), std::invalid_argument);
    EXPECT_THROW(Texture2D(4, Texture2D::kMaxSize + 1), std::invalid_argument);
}

TEST_F(TextureSpriteTest, OnlyDestroyReleasesATextureOrSprite) {
    // Counts are compared with these starting values, because textures that other tests did not
    // destroy may still be counted.
    const int textures = Texture2D::liveCount();
    const int sprites = Sprite::liveCount();
    auto texture = std::make_shared<Texture2D>(4, 4);
    auto sprite = Sprite::Create(texture, Rect(0, 0, 4, 4));
    {
        // Dropped without Destroy: still counted, as the device would still hold it.
        auto leaked = std::make_shared<Texture2D>(1, 1);
    }
    // The texture above and the dropped one.
    EXPECT_EQ(Texture2D::liveCount(), textures + 2);
    EXPECT_EQ(Sprite::liveCount(), sprites + 1);

    sprite->Destroy();
    // A second call does nothing, so the count is not lowered twice.
    sprite->Destroy();
    EXPECT_EQ(Sprite::liveCount(), sprites);
    EXPECT_FALSE(sprite->alive());
    EXPECT_EQ(sprite->texture(), nullptr);
    EXPECT_TRUE(texture->alive());  // a sprite does not own its texture

    // The handle turns false on Destroy although the shared pointer still keeps the object in
    // memory.
    const engine::Handle<Texture2D> handle(texture.get());
    texture->Destroy();
    // The dropped texture is the one that remains counted.
    EXPECT_EQ(Texture2D::liveCount(), textures + 1);
    EXPECT_FALSE(handle);
    EXPECT_THROW(texture->GetPixels32(), std::logic_error);
    EXPECT_EQ(Sprite::Create(texture, Rect(0, 0, 1, 1)), nullptr);
}

TEST_F(TextureSpriteTest, SpriteRectanglesMustLieInsideTheTexture) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    // Touching the edge is allowed and so is an empty rectangle. 60 + 8 = 68 passes the width of
    // 64, and 30 + 8 = 38 the height of 32. Zero pixels per unit is refused because the world size
    // is divided by it.
    const struct {
        Rect rect;
        float pixelsPerUnit;
        bool made;
    } cases[] = {
        {Rect(0, 0, 64, 32), 100, true}, {Rect(16, 8, 16, 16), 100, true},
        {Rect(0, 0, 0, 0), 100, true},   {Rect(0, 0, 65, 32), 100, false},
        {Rect(-1, 0, 8, 8), 100, false}, {Rect(60, 30, 8, 8), 100, false},
        {Rect(0, 0, 8, 8), 0, false},    {Rect(0, 0, 8, -8), 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rect.x << "," << c.rect.y << " " << c.rect.width
                                          << "x" << c.rect.height << " ppu " << c.pixelsPerUnit);
        const auto sprite = Sprite::Create(texture, c.rect, {0.5f, 0.5f}, c.pixelsPerUnit);
        EXPECT_EQ(sprite != nullptr, c.made);
        // Refused cases give null, so there is nothing to release.
        if (sprite) {
            sprite->Destroy();
        }
    }
}

TEST_F(TextureSpriteTest, ASpriteKnowsItsSizePivotAndWorldBounds) {
    auto texture = std::make_shared<Texture2D>(200, 100);
    const auto sprite = Sprite::Create(texture, Rect(0, 0, 200, 100), {0.0f, 0.0f}, 100.0f);

    EXPECT_EQ(sprite->rect().size(), engine::Vector2(200, 100));
    EXPECT_EQ(sprite->pivot(), engine::Vector2(0, 0));
    // Pixels divided by pixels per unit: 200 / 100 = 2 and 100 / 100 = 1.
    EXPECT_EQ(sprite->boundsSize(), engine::Vector2(2, 1));
    // A sprite made in code belongs to its maker, so Destroy works on it, unlike on the shared
    // ones from data files.
    EXPECT_FALSE(sprite->isShared());
    sprite->Destroy();
    texture->Destroy();
}

TEST_F(TextureSpriteTest, LoadImageTakesTheDecodedSizeAndKeepsTheTextureOnFailure) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    const std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G'};

    // Must come before the decoder is set below; without one, a load fails and does not throw.
    EXPECT_FALSE(texture->LoadImage(file));  // no decoder installed

    engine::DecodedImage image{3, 1, std::vector<Color32>(3, Color32{9, 9, 9, 255})};
    bool truncated = false;
    // The decoder refers to the locals image and truncated, so changing the flag later changes
    // what the installed decoder returns. It judges the bytes by their count alone.
    runtime->Service<engine::ImageDecoder>().Set([&](std::span<const std::uint8_t> bytes) {
        if (bytes.size() < 4) {
            return std::optional<engine::DecodedImage>();
        }
        auto out = image;
        if (truncated) {
            // Leaves 2 pixels for a 3 × 1 image. The texture has to compare the two and refuse the
            // result.
            out.pixels.pop_back();  // a faulty decoder must not size the texture wrongly
        }
        return std::optional(out);
    });

    EXPECT_FALSE(texture->LoadImage(std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(texture->width(), 2);
    truncated = true;
    EXPECT_FALSE(texture->LoadImage(file));
    EXPECT_EQ(texture->width(), 2);
    truncated = false;
    // The same bytes now load, so the earlier failures left the texture usable.
    EXPECT_TRUE(texture->LoadImage(file));
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 1);
    EXPECT_EQ(texture->GetPixel(2, 0), (Color32{9, 9, 9, 255}).ToColor());
    texture->Destroy();
}

}  // namespace
