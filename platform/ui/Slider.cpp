/*
 * Keeps a clamped value and shows it by moving the anchors of the fill and handle rectangles.
 * Setters and pointer input all end in Set, which clamps, stores, redraws and then notifies.
 * Pointer input arrives as a fraction of the track, is flipped for reversed directions, and
 * becomes a value through setNormalizedValue. UpdateVisuals makes the same flip the other way, so
 * the two must agree.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ReferenceMap.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/MemberOf.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIFieldCodecs.h"
#include "platform/ui/VectorAxis.h"

namespace engine {

void Slider::setMinValue(float v) {
    if (v != minValue_) {
        minValue_ = v;
        // Fits the stored value into the new range and reports it if that changed it: a value of 5
        // becomes 3 when the maximum drops to 3.
        Set(value_, true);
        // Set returns early when the value still fits, yet its fraction has changed: 5 is half of
        // 0 to 10 but a quarter of 0 to 20.
        UpdateVisuals();
    }
}

void Slider::setMaxValue(float v) {
    if (v != maxValue_) {
        maxValue_ = v;
        Set(value_, true);
        UpdateVisuals();
    }
}

void Slider::setWholeNumbers(bool on) {
    if (on != wholeNumbers_) {
        wholeNumbers_ = on;
        Set(value_, true);
        UpdateVisuals();
    }
}

void Slider::setDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::setFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    if (std::isnan(v)) {
        return value_;  // an undefined value leaves the slider where it is
    }
    // An inverted range still has a lower and an upper end.
    float clamped = Mathf::Clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) {
        clamped = std::round(clamped);
    }
    return clamped;
}

void Slider::Set(float v, bool notify) {
    const float clamped = Clamp(v);
    // Also ends the recursion when a listener writes the same value back. NaN lands here too,
    // since Clamp answers it with value_.
    if (clamped == value_) {
        return;
    }
    // Stored and drawn before the event, so listeners see the new state.
    value_ = clamped;
    UpdateVisuals();
    if (notify) {
        onValueChanged_.Invoke(clamped);
    }
}

float Slider::normalizedValue() const {
    // A range without width has no meaningful fraction, so the slider shows as empty.
    if (Mathf::Approximately(minValue_, maxValue_)) {
        return 0.0f;
    }
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::setNormalizedValue(float v) {
    // Goes through setValue, so rounding and the event apply: 0.26 on a whole-number range of 0 to
    // 10 becomes 2.6, then 3.
    setValue(Mathf::Lerp(minValue_, maxValue_, v));
}

int Slider::axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Slider::reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 min = Vector2::zero();
        Vector2 max = Vector2::one();
        // The fill grows from the end where the value is lowest. At 0.25 it spans 0 to 0.25, or
        // 0.75 to 1 when reversed; across the axis it covers the whole parent.
        if (reversed()) {
            ui::Set(min, a, 1.0f - n);
        } else {
            ui::Set(max, a, n);
        }
        fill->setAnchors(min, max);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 min = Vector2::zero();
        Vector2 max = Vector2::one();
        const float at = reversed() ? 1.0f - n : n;
        // Both anchors meet at one point along the axis, so the handle moves without stretching.
        ui::Set(min, a, at);
        ui::Set(max, a, at);
        handle->setAnchors(min, max);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = nullptr;
    // Anchors are fractions of the parent's rectangle, so measuring the pointer in that same
    // parent puts the handle where the pointer is.
    if (handleRect_ && handleRect_->parentRectTransform()) {
        area = handleRect_->parentRectTransform();
    } else if (fillRect_ && fillRect_->parentRectTransform()) {
        area = fillRect_->parentRectTransform();
    } else {
        area = &rectTransform();
    }
    const int a = axis();
    const Rect r = area->rect();
    const float length = ui::Get(r.size(), a);
    Vector2 local;
    // A track without length would divide by zero below; then, or if the point can't be mapped,
    // the value stays.
    if (length <= 0.0f || !RectTransformUtility::ScreenPointToLocalPointInRectangle(
                              *area, eventData.position, local)) {
        return;
    }
    // For a track starting at -100 with length 200, a local 50 gives 0.75, or 0.25 when reversed.
    // Pointers beyond the ends count as the ends.
    const float t = Mathf::Clamp01((ui::Get(local, a) - ui::Get(r.position(), a)) / length);
    setNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) {
        return;
    }
    // The base runs first, so the slider is selected before listeners hear of a new value.
    Selectable::OnPointerDown(eventData);
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData)) {
        UpdateDrag(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;  // the knob follows the finger at once
}

void Slider::Awake() {
    Selectable::Awake();
    // Assigned directly and not through Set, so loading raises no event.
    value_ = Clamp(value_);  // a scene may hold a value outside the range
    UpdateVisuals();
}

void Slider::RemapReferences(const ReferenceMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(fillRect_);
    map.Remap(handleRect_);
    onValueChanged_.RemapReferences(map);
}

void Slider::RegisterType() {
    TypeRegistry::Instance()
        .Component<Slider>("Slider")
        .Field("interactable", ui::MemberOf<Slider>(&Slider::interactable_))
        .Field("targetGraphic", ui::MemberOf<Slider>(&Slider::targetGraphic_))
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("direction", &Slider::direction_)
        .Field("fillRect", &Slider::fillRect_)
        .Field("handleRect", &Slider::handleRect_)
        .Field("onValueChanged", &Slider::onValueChanged_);
}

}  // namespace engine
