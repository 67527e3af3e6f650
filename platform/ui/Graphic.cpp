/*
 * Ties a graphic to its object's rectangle and canvas, looking them up on each call rather than
 * caching them, and hit-tests against the rectangle, not the drawn shape.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(gameObject());
}

bool Graphic::Raycast(Vector2 screen) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screen);
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

}  // namespace engine
