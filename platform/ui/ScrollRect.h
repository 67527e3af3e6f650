#pragma once
// A content rectangle moved inside a viewport by dragging. The normalized position runs from
// 0 (left / bottom) to 1 (right / top) over the part of the content that does not fit;
// onValueChanged reports it whenever the content or its bounds move. Clamped movement keeps
// the content inside the viewport, elastic movement lets it overshoot and springs it back,
// and inertia lets it glide after a release (on unscaled time).
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
  public:
    Handle<RectTransform> content() const { return content_; }
    void setContent(RectTransform* content);
    // The visible area; the scroll rect's own rectangle when none is set.
    Handle<RectTransform> viewport() const { return viewport_; }
    void setViewport(RectTransform* viewport);
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float v) { elasticity_ = v; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float v) { decelerationRate_ = v; }
    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2{}; }

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void setHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void setVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    UIEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnDisable() override;
    void RemapReferences(const ReferenceMap& map) override;
    std::string typeName() const override { return "ScrollRect"; }
    static void RegisterType();

  private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    RectTransform& viewRect() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    bool LocalCursor(const PointerEventData& eventData, Vector2& local) const;

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    UIEvent<Vector2> onValueChanged_;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    bool hasPrevious_ = false;
    Vector2 previousPosition_;
    Bounds previousContent_;
    Bounds previousView_;
};

}  // namespace engine
