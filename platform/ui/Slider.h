#pragma once
// A value between minValue and maxValue (whole numbers if asked), set by code or by pressing
// and dragging along the slider. Every value is clamped to the range; onValueChanged runs only
// when the clamped value differs from the stored one. The fill and handle rectangles follow
// the value; a press or drag maps the pointer along the handle's parent rectangle (else the
// fill's, else the slider's own).
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider final : public Selectable,
                     public IDragHandler,
                     public IInitializePotentialDragHandler {
  public:
    float minValue() const { return minValue_; }
    void setMinValue(float v);
    float maxValue() const { return maxValue_; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    float value() const { return value_; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float v);
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d);
    Handle<RectTransform> fillRect() const { return fillRect_; }
    void setFillRect(RectTransform* rect);
    Handle<RectTransform> handleRect() const { return handleRect_; }
    void setHandleRect(RectTransform* rect);
    UIEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void Awake() override;
    void RemapReferences(const ReferenceMap& map) override;
    std::string typeName() const override { return "Slider"; }
    static void RegisterType();

  private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    int axis() const;
    bool reversed() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect_;
    Handle<RectTransform> handleRect_;
    UIEvent<float> onValueChanged_;
};

}  // namespace engine
