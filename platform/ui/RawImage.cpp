/*
 * Fits the rectangle to the shown part of the texture and registers the inherited Graphic fields
 * under this type.
 */
#include "platform/ui/RawImage.h"

#include <cmath>

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/MemberOf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIService.h"

namespace engine {

void RawImage::SetNativeSize() {
    const UIService* ui = UIService::TryCurrent();
    if (!texture_ || !ui || !ui->render.texturePixelSize) {
        return;
    }
    const auto pixels = ui->render.texturePixelSize(*texture_);
    if (!pixels) {
        return;
    }
    RectTransform& rt = rectTransform();
    // With both anchors at one point sizeDelta is the full size. A 256 by 128 texture with a
    // uvRect 0.5 wide and 1 high gives 128 by 128.
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta(
        {std::round(pixels->x * uvRect_.width), std::round(pixels->y * uvRect_.height)});
}

void RawImage::RegisterType() {
    TypeRegistry::Instance()
        .Component<RawImage>("RawImage")
        .Field("color", ui::MemberOf<RawImage>(&RawImage::color_))
        .Field("raycastTarget", ui::MemberOf<RawImage>(&RawImage::raycastTarget_));
}

}  // namespace engine
