/*
 * Scales the reference field of view by how much taller the screen is than the reference ratio;
 * without a camera or a screen width nothing changes.
 */
#include "core/UICamera.h"

#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"

void UICamera::Start() {
    auto* camera = GetComponent<engine::Camera>();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (!camera || width <= 0.0f) {
        return;
    }
    // On a 1080 × 2400 screen the ratio is 2.2222, 1.25 times the reference, which gives 62.5
    // degrees.
    camera->setFieldOfView(height / width / ReferenceAspect * ReferenceFieldOfView);
}
