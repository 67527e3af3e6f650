/*
 * Converts the safe area from pixels to fractions of the screen and sets them as the rectangle's
 * anchors.
 */
#include "core/SafeArea.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/RectTransform.h"

void SafeArea::Awake() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (width <= 0.0f || height <= 0.0f) {
        return;  // no screen to fit to
    }
    // On a 1000 × 2000 screen, a safe area from y 100 to y 1900 gives vertical anchors 0.05 and
    // 0.95.
    const engine::Rect area = engine::Screen::safeArea();
    engine::RectTransform::Of(gameObject())
        .setAnchors({area.xMin() / width, area.yMin() / height},
                    {area.xMax() / width, area.yMax() / height});
}
