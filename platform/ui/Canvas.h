#pragma once
// The root of a user-interface tree. A root canvas in a screen-space mode owns its rectangle:
// it covers the screen, in canvas units of screen pixels divided by the scale factor (set by a
// CanvasScaler on the same object, else by setScaleFactor). An overlay canvas sits at the
// screen centre with its scale factor as scale, so its world units are screen pixels. A
// screen-space-camera canvas stands planeDistance in front of its camera, scaled to fill the
// view. A world-space canvas is placed like any object.
//
// Canvases follow screen-size changes at the start of each frame's input phase and at the end
// of each frame. Nested canvases belong to their root canvas unless they override sorting,
// which gives their subtree its own sorting order.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Component {
  public:
    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode);
    // The order among canvases (higher draws on top and is hit first). For a nested canvas it
    // counts only when it overrides sorting; otherwise its root canvas's order applies.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }
    // The camera component of a screen-space-camera canvas (and the event camera of a
    // world-space one); held loosely because cameras belong to the render layer.
    Handle<Component> worldCamera() const { return worldCamera_; }
    void setWorldCamera(Component* camera);
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float distance);
    float scaleFactor() const { return scaleFactor_; }
    // For canvases without a CanvasScaler; must be above 0.
    void setScaleFactor(float factor);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // The canvas whose order sorts this one: itself when root or overriding, else its parent's.
    const Canvas& sortingCanvas() const;
    int effectiveSortingOrder() const { return sortingCanvas().sortingOrder(); }
    bool screenSpace() const { return rootCanvas().renderMode_ != RenderMode::WorldSpace; }
    RectTransform& rectTransform() const;

    // Conversions between screen pixels and world points on this canvas's plane. For a world
    // space canvas they need the render layer's projection (empty result without it).
    std::optional<Vector3> ScreenToWorld(Vector2 screen) const;
    std::optional<Vector2> WorldToScreen(Vector3 world) const;

    // Lays a root screen-space canvas over the current screen.
    void Refresh();

    // The enabled canvas nearest above `object` (itself included), or null.
    static Canvas* Of(const GameObject& object);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string typeName() const override { return "Canvas"; }
    void RemapReferences(const ReferenceMap& map) override;
    static void RegisterType();

  private:
    void PlaceForCamera(const Component& camera, float scale);
    void PlaceOverlay(float scale);

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Handle<Component> worldCamera_;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
