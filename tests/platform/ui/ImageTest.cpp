// Images: the fill amount and sizing to the picture.
#include "platform/ui/LayoutUtility.h"
#include "tests/platform/ui/UIFixture.h"

using namespace engine;

namespace {

class ImageTest : public uitest::UITest {
  protected:
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage(canvas->gameObject(), "image", {}, {10, 10});

    // Sprites belong to the render layer; the image only hands them to the bridge, so a token
    // that is never looked into stands in for one here.
    int token = 0;
    std::shared_ptr<Sprite> sprite{reinterpret_cast<Sprite*>(&token), [](Sprite*) {}};
};

TEST_F(ImageTest, TheFillAmountStaysBetweenZeroAndOne) {
    for (const auto& [set, expected] : std::vector<std::pair<float, float>>{
             {0.4f, 0.4f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}}) {
        image->setFillAmount(set);
        EXPECT_EQ(image->fillAmount(), expected) << set;
    }
}

TEST_F(ImageTest, NativeSizeComesFromTheSpriteThroughTheRenderBridge) {
    image->SetNativeSize();  // no sprite: nothing happens
    EXPECT_EQ(image->rectTransform().rect().size(), (Vector2{10, 10}));
    image->setSprite(sprite);
    image->SetNativeSize();  // no bridge yet: nothing happens either
    EXPECT_EQ(image->rectTransform().rect().size(), (Vector2{10, 10}));

    UIService::Current().render.spriteMetrics = [this](const Sprite& s) {
        EXPECT_EQ(&s, sprite.get());
        return std::optional<SpriteMetrics>(SpriteMetrics{{300, 120}, 200});
    };
    image->rectTransform().setAnchors({0, 0}, {1, 1});
    image->SetNativeSize();
    // 300 × 120 pixels at 200 per unit on a canvas of 100 per unit: half size.
    EXPECT_EQ(image->rectTransform().rect().size(), (Vector2{150, 60}));
    EXPECT_EQ(image->rectTransform().anchorMax(), image->rectTransform().anchorMin());
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(image->rectTransform()), 150.0f);
}

}  // namespace
