#pragma once
// The rectangle of a user-interface object, laid out inside its parent's rectangle. It drives
// the object's Transform: the local position is the anchor reference point (the anchors'
// corners inside the parent rectangle, blended by the pivot) plus anchoredPosition, so code
// that moves the Transform directly (tweens of the local position) moves the rectangle too.
//
// Layout is immediate: changing the anchors, pivot or size recomputes this rectangle and those
// of its children at once, and every component of an object whose rectangle changed hears
// OnRectTransformDimensionsChange. Coordinates are in the parent's local units; on a
// screen-space canvas those are canvas units (pixels divided by the canvas scale factor).
#include <array>

#include "platform/engine/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class GameObject;
class ReferenceMap;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

class RectTransform final : public Component {
  public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    // The object's rectangle, added when missing (widgets call it when they wake up).
    static RectTransform& Of(GameObject& object);
    // The parent's rectangle, or null when the parent is not a user-interface object.
    RectTransform* parentRectTransform() const;

    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void setAnchoredPosition3D(Vector3 v);
    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 v);

    // The rectangle in local coordinates, relative to the pivot.
    Rect rect() const;
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Re-lays this rectangle against its parent's (after reparenting, or when the parent's
    // rectangle was changed behind its back) and reports a change of size.
    void Refresh();

    void Awake() override { Refresh(); }
    std::string typeName() const override { return "RectTransform"; }
    static void RegisterType();

    // The anchored position as read from a scene: whether one was given decides whether the
    // object's first layout keeps the Transform's position or replaces it.
    struct Position {
        Vector2 value;
        bool given = false;
    };

  private:
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parent) const;
    void Adopt();
    void Write();
    void Changed();
    void NotifyIfResized();
    void Notify();
    void LayChildren();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Position anchoredPosition_;
    // What the last layout wrote into the Transform, to notice direct Transform moves.
    bool applied_ = false;
    Vector2 appliedLocal_;
    Vector2 appliedReference_;
    bool hasLastRect_ = false;
    Rect lastRect_;
};

}  // namespace engine
