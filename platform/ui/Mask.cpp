/*
 * Decides whether a mask is in force and, while it is, limits pointer hits to its rectangle.
 */
#include "platform/ui/Mask.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

// An enabled component is not enough: the object also needs at least one enabled graphic.
bool Mask::MaskEnabled() const {
    if (!isActiveAndEnabled()) {
        return false;
    }
    for (Graphic* g : gameObject().GetComponents<Graphic>()) {
        if (g->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// A mask that is not in force accepts every point. Otherwise the rectangle decides, not the shape
// the graphic draws.
bool Mask::IsRaycastLocationValid(Vector2 screen) const {
    return !MaskEnabled() || RectTransformUtility::RectangleContainsScreenPoint(
                                 RectTransform::Of(gameObject()), screen);
}

void Mask::RegisterType() {
    TypeRegistry::Instance().Component<Mask>("Mask").Field("showMaskGraphic",
                                                           &Mask::showMaskGraphic_);
}

}  // namespace engine
