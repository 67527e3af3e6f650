/*
 * Holds what an image shows and derives its natural size in canvas units. nativeSize combines the
 * sprite's metrics, the root canvas's reference density and the multiplier; the preferred sizes
 * and SetNativeSize both rest on it. A missing sprite, service or metric ends as a preferred size
 * of 0 and an unchanged rectangle.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/MemberOf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFieldCodecs.h"
#include "platform/ui/UIService.h"

namespace engine {

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) {
        return;
    }
    sprite_ = std::move(sprite);
    if (auto* rt = GetComponent<RectTransform>()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rt);  // the preferred size follows the sprite
    }
}

void Image::setFillAmount(float amount) {
    // NaN is tested first, because comparisons with it are false and a clamp could let it through.
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

void Image::setPixelsPerUnitMultiplier(float m) {
    // Also turns NaN into 0.01, and keeps the divisor in nativeSize above zero.
    pixelsPerUnitMultiplier_ = m > 0.01f ? m : 0.01f;
}

std::optional<Vector2> Image::nativeSize() const {
    const UIService* ui = UIService::TryCurrent();
    if (!sprite_ || !ui || !ui->render.spriteMetrics) {
        return std::nullopt;
    }
    const auto metrics = ui->render.spriteMetrics(*sprite_);
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // densities.
    if (!metrics || !(metrics->pixelsPerUnit > 0.0f)) {
        return std::nullopt;
    }
    const Canvas* c = canvas();
    const float reference = c ? c->rootCanvas().referencePixelsPerUnit() : 100.0f;
    // A sprite 200 pixels wide at 200 pixels per unit, with reference 100 and multiplier 1, is 100
    // units wide; multiplier 2 makes it 50.
    return metrics->pixelSize * (reference / metrics->pixelsPerUnit) / pixelsPerUnitMultiplier_;
}

void Image::SetNativeSize() {
    const auto size = nativeSize();
    if (!size) {
        return;
    }
    RectTransform& rt = rectTransform();
    // Once the anchors coincide, sizeDelta is the size itself and not an offset from a stretched
    // parent area.
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta(*size);
}

float Image::preferredWidth() const {
    const auto size = nativeSize();
    return size ? size->x : 0.0f;
}

float Image::preferredHeight() const {
    const auto size = nativeSize();
    return size ? size->y : 0.0f;
}

void Image::Awake() {
    Graphic::Awake();
    setFillAmount(fillAmount_);  // a scene may hold any number
}

void Image::RegisterType() {
    TypeRegistry::Instance()
        .Component<Image>("Image")
        .Field("color", ui::MemberOf<Image>(&Image::color_))
        .Field("raycastTarget", ui::MemberOf<Image>(&Image::raycastTarget_))
        .Field("sprite", &Image::sprite_)
        .Field("type", &Image::type_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier_);
}

}  // namespace engine
