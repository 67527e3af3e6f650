#pragma once
// Chooses the scale factor of the root canvas on its object: a constant one, one that keeps a
// reference resolution fitting the screen (this game designs for 750 × 1334 portrait), or one
// from the screen's physical density.
#include "platform/engine/Component.h"
#include "platform/math/Vector2.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler final : public Component {
  public:
    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void setUiScaleMode(ScaleMode mode);
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor);
    Vector2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void setScreenMatchMode(ScreenMatchMode mode);
    // 0 matches the width, 1 the height, in between blends them (geometrically).
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void setMatchWidthOrHeight(float match);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void setReferencePixelsPerUnit(float ppu);
    float defaultSpriteDPI() const { return defaultSpriteDPI_; }

    // The factor for a screen of `screen` pixels at `dpi`; always above 0.
    float ComputeScaleFactor(Vector2 screen, float dpi) const;

    void OnEnable() override { ApplyToCanvas(); }
    void OnDisable() override { ApplyToCanvas(); }
    std::string typeName() const override { return "CanvasScaler"; }
    static void RegisterType();

  private:
    void ApplyToCanvas();

    ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{750.0f, 1334.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    float referencePixelsPerUnit_ = 100.0f;
    float defaultSpriteDPI_ = 96.0f;
};

}  // namespace engine
