/*
 * Moves a content rectangle under a viewport from three sources: drags, the normalized position
 * setters, and motion in LateUpdate. Bounds of both rectangles are taken in the viewport's local
 * space, and CalculateOffset compares them to find how far a move would leave a gap at an edge.
 * OnBeginDrag records the starting points that OnDrag measures from, and LateUpdate derives the
 * velocity during the drag and spends it afterwards. LateUpdate also compares the state with that
 * of its last run and raises the change event.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ReferenceMap.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIFieldCodecs.h"
#include "platform/ui/VectorAxis.h"

namespace engine {

namespace {
// How far content follows a drag past its edge: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The result approaches viewSize but does not reach it, and keeps the sign of the input. For a
    // view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}
}  // namespace

void ScrollRect::setContent(RectTransform* content) {
    content_ = content;
}

void ScrollRect::setViewport(RectTransform* viewport) {
    viewport_ = viewport;
}

RectTransform& ScrollRect::viewRect() const {
    return viewport_ ? *viewport_ : RectTransform::Of(gameObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Rect r = viewRect().rect();
    return {r.position(), r.position() + r.size()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    if (!content_) {
        return {};
    }
    // The corners go through world space into view space, so content that is scaled or rotated
    // still yields an axis-aligned box comparable with ViewBounds.
    const Transform& space = viewRect().transform();
    Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const Vector3& corner : content_->GetWorldCorners()) {
        const Vector2 p = ui::Flat(space.InverseTransformPoint(corner));
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view counts as filling it, around the content's pivot.
    const Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        // Example: view size 100, content 0 to 60, pivot 1. The excess is 40, the center 30 - 40 *
        // 0.5 = 10, and the box becomes -40 to 60, so the edge at the pivot stays put and the
        // padding goes to the other side.
        const float excess = ui::Get(view.size(), axis) - ui::Get(b.size(), axis);
        if (excess > 0.0f) {
            const float center = (ui::Get(b.min, axis) + ui::Get(b.max, axis)) * 0.5f -
                                 excess * (ui::Get(content_->pivot(), axis) - 0.5f);
            const float half = ui::Get(view.size(), axis) * 0.5f;
            ui::Set(b.min, axis, center - half);
            ui::Set(b.max, axis, center + half);
        }
    }
    return b;
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = ui::Get(content.size(), axis) - ui::Get(view.size(), axis);
    // Nothing is hidden, so there is no fraction to divide out; the answer is one end or the
    // other, depending on which side the content's lower edge lies.
    if (hidden <= 0.0f) {
        return ui::Get(view.min, axis) > ui::Get(content.min, axis) ? 1.0f : 0.0f;
    }
    // With a view of 0 to 100 and content of -50 to 250, 200 units are hidden and 50 of them lie
    // below the view, which gives 0.25.
    return (ui::Get(view.min, axis) - ui::Get(content.min, axis)) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollRect::setNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content_) {
        return;
    }
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = ui::Get(content.size(), axis) - ui::Get(view.size(), axis);
    // The inverse of NormalizedPosition: for 0.25 of 200 hidden units the content's lower edge
    // belongs 50 below the view's.
    const float wantedMin = ui::Get(view.min, axis) - value * hidden;
    Vector3 local = content_->transform().localPosition();
    const float now = axis == 0 ? local.x : local.y;
    const float wanted = now + wantedMin - ui::Get(content.min, axis);
    // Differences up to 0.01 are ignored, which also leaves the velocity alone. A real jump stops
    // the glide on this axis, or LateUpdate would carry the content away from the requested place.
    if (std::fabs(now - wanted) > 0.01f) {
        (axis == 0 ? local.x : local.y) = wanted;
        content_->transform().setLocalPosition(local);
        ui::Set(velocity_, axis, 0.0f);
    }
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted || !content_) {
        return offset;
    }
    // Bounds are measured where the content is now, so delta must be relative to the current
    // position. The result is the correction to add to the move: with a view of 0 to 100 and
    // content of 0 to 200, a delta of 30 leaves a gap of 30 and returns -30, while -130 puts the
    // upper edge at 70 and returns 30.
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    if (horizontal_) {
        content.min.x += delta.x;
        content.max.x += delta.x;
        if (content.min.x > view.min.x) {
            offset.x = view.min.x - content.min.x;
        } else if (content.max.x < view.max.x) {
            offset.x = view.max.x - content.max.x;
        }
    }
    if (vertical_) {
        content.min.y += delta.y;
        content.max.y += delta.y;
        // The top edge is tested first here, as the left edge is for the horizontal axis.
        if (content.max.y < view.max.y) {
            offset.y = view.max.y - content.max.y;
        } else if (content.min.y > view.min.y) {
            offset.y = view.min.y - content.min.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    const Vector2 now = content_->anchoredPosition();
    // An axis that is switched off keeps its present coordinate, whatever the drag or glide
    // computed for it.
    if (!horizontal_) {
        position.x = now.x;
    }
    if (!vertical_) {
        position.y = now.y;
    }
    if (!(position == now)) {
        content_->setAnchoredPosition(position);
    }
}

bool ScrollRect::LocalCursor(const PointerEventData& eventData, Vector2& local) const {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                    local);
}

// ---- dragging ----

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        // Stops a running glide before a drag begins.
        velocity_ = Vector2{};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !content_ || !isActiveAndEnabled()) {
        return;
    }
    // From where the finger went down, so that the content keeps to the finger over the drag
    // threshold too instead of lagging behind it.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            viewRect(), eventData.pressPosition, pointerStartLocal_)) {
        return;
    }
    // OnDrag needs this together with pointerStartLocal_; the two must describe the same drag.
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    Vector2 local;
    if (!dragging_ || !content_ || !LocalCursor(eventData, local)) {
        return;
    }
    // Computed from the start of the drag and not from the last event, so earlier clamping or
    // rubber banding does not add up and the content comes back when the pointer does.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis) {
            const float o = ui::Get(offset, axis);
            if (o != 0.0f) {
                // The offset has already put the content at its edge; this lets part of the
                // overshoot back in. Dragged 100 past the edge of a 100-unit view, the offset is
                // -100 and the content ends about 35.5 past the edge.
                ui::Set(position, axis,
                        ui::Get(position, axis) - RubberDelta(o, ui::Get(view.size(), axis)));
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        dragging_ = false;
    }
}

void ScrollRect::OnDisable() {
    // Without this a drag or glide cut off by disabling would still be in force when the component
    // is enabled again.
    dragging_ = false;
    velocity_ = Vector2{};
}

// ---- motion after a release, and the change report ----

void ScrollRect::LateUpdate() {
    if (!content_) {
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2{});
    // Motion runs only while no drag holds the content, and only if there is a gap to close or
    // speed left. A zero dt is kept out here and below, where it is a divisor.
    if (!dragging_ && dt > 0.0f && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
        Vector2 position = content_->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float v = ui::Get(velocity_, axis);
            const float o = ui::Get(offset, axis);
            if (movementType_ == MovementType::Elastic && o != 0.0f) {
                const float p = ui::Get(position, axis);
                // SmoothDamp aims at the edge, o away from the current position, and updates v,
                // which is stored below so the spring carries on smoothly in the next frame.
                ui::Set(position, axis, Mathf::SmoothDamp(p, p + o, v, elasticity_, dt));
                if (std::fabs(v) < 1.0f) {
                    v = 0.0f;
                }
            } else if (inertia_) {
                // Raising the rate to dt makes the decay independent of the frame rate: at 0.135,
                // a speed of 100 is down to 13.5 after one second however many frames that took.
                // Speeds below 1 are cut to 0 so that the glide ends.
                v *= std::pow(decelerationRate_, dt);
                if (std::fabs(v) < 1.0f) {
                    v = 0.0f;
                }
                ui::Set(position, axis, ui::Get(position, axis) + v * dt);
            } else {
                // Without inertia any speed is dropped here, including one given through
                // setVelocity.
                v = 0.0f;
            }
            ui::Set(velocity_, axis, v);
        }
        if (movementType_ == MovementType::Clamped) {
            // The glide step is tried out and pulled back to the edge before it is written, so
            // clamped content shows no gap in between.
            position += CalculateOffset(position - content_->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    // Must come before previousPosition_ is overwritten below. Blending with the old velocity
    // evens out jerky pointer movement: a frame of 0.02 seconds moves it a fifth of the way to the
    // new speed.
    if (dragging_ && inertia_ && dt > 0.0f && hasPrevious_) {
        const Vector2 now = (content_->anchoredPosition() - previousPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, now, dt * 10.0f);
    }
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const Vector2 position = content_->anchoredPosition();
    // Comparing the view and content bounds as well as the position catches resizes, which can
    // change the normalized position without a drag.
    if (!hasPrevious_ || !(view == previousView_) || !(content == previousContent_) ||
        !(position == previousPosition_)) {
        const bool first = !hasPrevious_;
        hasPrevious_ = true;
        previousView_ = view;
        previousContent_ = content;
        previousPosition_ = position;
        // The first run only records a baseline, since there is no earlier state to have changed
        // from.
        if (!first) {
            onValueChanged_.Invoke(normalizedPosition());
        }
    }
}

void ScrollRect::RemapReferences(const ReferenceMap& map) {
    map.Remap(content_);
    map.Remap(viewport_);
    onValueChanged_.RemapReferences(map);
}

void ScrollRect::RegisterType() {
    // Only settings and references are registered; velocity, drag state and the previous-frame
    // values are not.
    TypeRegistry::Instance()
        .Component<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content_)
        .Field("viewport", &ScrollRect::viewport_)
        .Field("horizontal", &ScrollRect::horizontal_)
        .Field("vertical", &ScrollRect::vertical_)
        .Field("movementType", &ScrollRect::movementType_)
        .Field("elasticity", &ScrollRect::elasticity_)
        .Field("inertia", &ScrollRect::inertia_)
        .Field("decelerationRate", &ScrollRect::decelerationRate_)
        .Field("onValueChanged", &ScrollRect::onValueChanged_);
}

}  // namespace engine
