/*
 * Limits raycasts to the mask's own rectangle, using the canvas mapping in RectTransformUtility.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

bool RectMask2D::IsRaycastLocationValid(Vector2 screen) const {
    // A disabled or inactive mask accepts every point, and the rectangle is not even looked up.
    return !isActiveAndEnabled() || RectTransformUtility::RectangleContainsScreenPoint(
                                        RectTransform::Of(gameObject()), screen);
}

void RectMask2D::RegisterType() {
    TypeRegistry::Instance().Component<RectMask2D>("RectMask2D");
}

}  // namespace engine
