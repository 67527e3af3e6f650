/*
 * Builds the overlay canvas and converts screen pixels to canvas units measured from the centre.
 * The conversion uses the caller's canvas size or a shared cached one, which is kept once it is at
 * least 10 units wide, even if the screen or canvas changes later.
 */
#include "core/Toolkit.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

engine::Canvas* Toolkit::CreateSimpleStandardCanvas() {
    engine::GameObject* go = engine::GameObject::Create("StandardCanvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->setReferenceResolution({750.0f, 1334.0f});
    go->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

engine::Vector2 Toolkit::CanvasSize() {
    // Until a canvas has been laid out its width reads near zero; keep asking until then.
    if (cachedCanvasSize_.x < 10.0f) {
        // With no canvas found, the cached size is returned as it stands, zero at first, and
        // ScreenToAnchorPos then maps points to the centre.
        if (auto* canvas = engine::FindObjectOfType<engine::Canvas>()) {
            cachedCanvasSize_ = canvas->rectTransform().rect().size();
        }
    }
    return cachedCanvasSize_;
}

engine::Vector2 Toolkit::ScreenToAnchorPos(engine::Vector2 screenPos,
                                           std::optional<engine::Vector2> canvasSize) {
    const engine::Vector2 size = canvasSize ? *canvasSize : CanvasSize();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Moves the origin to the screen's centre, then scales each axis on its own. On a 1000 × 2000
    // screen with a 750 × 1500 canvas, (750, 500) becomes (187.5, -375).
    return {(screenPos.x - w / 2.0f) / w * size.x, (screenPos.y - h / 2.0f) / h * size.y};
}
