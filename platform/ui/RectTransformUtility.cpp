/*
 * Maps between screen pixels and a rectangle's local plane by way of its canvas. The world-point
 * and containment queries build on ScreenPointToLocalPointInRectangle, and ScreenCenter on
 * WorldToScreenPoint, so a missing canvas or failed projection makes each of them report failure.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenQuad.h"
#include "platform/ui/VectorAxis.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screen, Vector2& localPoint) {
    const Canvas* canvas = Canvas::Of(rect.gameObject());
    if (!canvas) {
        return false;
    }
    // Screen-space canvases go through the inverse Transform; others go through the projected
    // corners below.
    if (canvas->screenSpace()) {
        // A rectangle scaled to nothing (a button before it pops in) covers no screen point;
        // mapping through its zero scale would put every point at its centre.
        const Vector3 scale = rect.transform().lossyScale();
        if (scale.x == 0.0f || scale.y == 0.0f) {
            return false;
        }
        const auto world = canvas->ScreenToWorld(screen);
        localPoint = ui::Flat(rect.transform().InverseTransformPoint(*world));
        return true;
    }
    // Through the rectangle's own projected corners, so that a tilted rectangle maps exactly.
    std::array<Vector2, 4> corners;
    const auto world = rect.GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        const auto p = canvas->WorldToScreen(world[i]);
        // The quad needs all four corners, so one that cannot be projected fails the whole query.
        if (!p) {
            return false;
        }
        corners[i] = *p;
    }
    // Corners keep the order of GetWorldCorners, which pairs each screen point with its corner of
    // the local rectangle.
    const auto local = ScreenQuad(rect.rect(), corners).ToLocal(screen);
    if (!local) {
        return false;
    }
    localPoint = *local;
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vector2 screen, Vector3& worldPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, local)) {
        return false;
    }
    // The local point lies in the rectangle's plane, hence zero depth. On failure worldPoint is
    // left untouched.
    worldPoint = rect.transform().TransformPoint({local.x, local.y, 0.0f});
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    Vector2 local;
    // The local point is tested only after a successful mapping, since it is not set otherwise.
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.rect().Contains(local);
}

std::optional<Vector2> RectTransformUtility::WorldToScreenPoint(const RectTransform& rect,
                                                                Vector3 world) {
    const Canvas* canvas = Canvas::Of(rect.gameObject());
    return canvas ? canvas->WorldToScreen(world) : std::nullopt;
}

std::optional<Vector2> RectTransformUtility::ScreenCenter(const RectTransform& rect) {
    // The centre is not the Transform's position unless the pivot is central: a 100 by 40
    // rectangle with pivot (0, 0) has its centre at (50, 20).
    const Vector2 c = rect.rect().center();
    return WorldToScreenPoint(rect, rect.transform().TransformPoint({c.x, c.y, 0.0f}));
}

}  // namespace engine
