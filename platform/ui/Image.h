#pragma once
// A sprite drawn in its rectangle: plainly, nine-sliced, tiled, or filled to fillAmount along
// a direction (progress bars and radial gauges).
#include <memory>
#include <optional>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"

namespace engine {

class Sprite;

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic, public ILayoutElement {
  public:
    Image() = default;
    Image(const Image&) = default;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite);
    ImageType type() const { return type_; }
    void setType(ImageType type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    // 0 .. 1; values outside are clamped, NaN reads as 0.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void setPixelsPerUnitMultiplier(float m);

    // The sprite's size in canvas units; empty without a sprite or without the render layer's
    // sprite metrics.
    std::optional<Vector2> nativeSize() const;
    // Sizes the rectangle to nativeSize (anchors collapsed to anchorMin); no change without one.
    void SetNativeSize() override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    void Awake() override;
    std::string typeName() const override { return "Image"; }
    static void RegisterType();

  private:
    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    bool preserveAspect_ = false;
    float pixelsPerUnitMultiplier_ = 1.0f;
};

}  // namespace engine
