/*
 * Turns the scaling settings into one factor and prompts the canvas on the same object to refresh
 * when a setting changes. Each setter stores its value before the refresh, so that a canvas
 * reading the scaler sees the new one. ComputeScaleFactor changes no state and depends only on the
 * settings and the screen and density passed in.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFieldCodecs.h"

namespace engine {

void CanvasScaler::setUiScaleMode(ScaleMode mode) {
    uiScaleMode_ = mode;
    ApplyToCanvas();
}

void CanvasScaler::setScaleFactor(float factor) {
    scaleFactor_ = factor;
    ApplyToCanvas();
}

void CanvasScaler::setReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    ApplyToCanvas();
}

void CanvasScaler::setScreenMatchMode(ScreenMatchMode mode) {
    screenMatchMode_ = mode;
    ApplyToCanvas();
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
    // The registered field writes the member directly and skips this clamp, which is why
    // ComputeScaleFactor clamps again.
    matchWidthOrHeight_ = Mathf::Clamp01(match);
    ApplyToCanvas();
}

void CanvasScaler::setReferencePixelsPerUnit(float ppu) {
    referencePixelsPerUnit_ = ppu;
    ApplyToCanvas();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
    float factor = 1.0f;
    switch (uiScaleMode_) {
        case ScaleMode::ConstantPixelSize:
            factor = scaleFactor_;
            break;
        case ScaleMode::ConstantPhysicalSize:
            // A density of 192 over the default 96 gives 2.
            factor = dpi / defaultSpriteDPI_;
            break;
        case ScaleMode::ScaleWithScreenSize: {
            // How many times the reference fits along each axis: a 1500 × 1334 screen against 750
            // × 1334 gives w = 2 and h = 1.
            const float w = screen.x / referenceResolution_.x;
            const float h = screen.y / referenceResolution_.y;
            switch (screenMatchMode_) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blending logarithms keeps a half-way match symmetric: twice as wide and
                    // half as tall gives 1, not 1.25.
                    const float match = Mathf::Clamp01(matchWidthOrHeight_);
                    // With w = 2 and h = 1, match 0 gives 2, match 1 gives 1 and match 0.5 gives
                    // 2^0.5, about 1.41.
                    factor = std::exp2(Mathf::LerpUnclamped(std::log2(w), std::log2(h), match));
                    break;
                }
                case ScreenMatchMode::Expand:
                    // The smaller ratio keeps the whole reference area on screen; 2 and 1 give 1.
                    factor = std::min(w, h);
                    break;
                case ScreenMatchMode::Shrink:
                    // The larger ratio makes the reference area cover the screen, so one axis may
                    // run past it; 2 and 1 give 2.
                    factor = std::max(w, h);
                    break;
            }
            break;
        }
    }
    // A zero or broken reference, screen or density must not collapse the interface.
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

void CanvasScaler::ApplyToCanvas() {
    // A missing or disabled canvas is skipped, so changing a setting then only stores it.
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled()) {
        canvas->Refresh();
    }
}

void CanvasScaler::RegisterType() {
    TypeRegistry::Instance()
        .Component<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode_)
        .Field("scaleFactor", &CanvasScaler::scaleFactor_)
        .Field("referenceResolution", &CanvasScaler::referenceResolution_)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode_)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit_)
        .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI_);
}

}  // namespace engine
