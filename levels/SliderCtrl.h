#pragma once
// The overview slider: scrubs the level camera over the whole level, from the start stamp down
// to the truck. The first use is free; every later use costs a rewarded ad. Sits on the slider
// button's object, which carries the button.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

class SliderCtrl : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "SliderCtrl";

    engine::Handle<engine::Slider> slider;       // value range 0 to 1
    engine::Handle<engine::GameObject> adImage;  // the rewarded-ad badge on the button
    float _totalHeight = 0.0f;                   // from the start stamp down to the truck
    float _levelStartPos = 0.0f;                 // the start stamp's height
    bool _isDrag = false;

    // Whether the slider is on screen.
    bool IsShown() const;

    void OnSliderButtonClick();
    void UseSlider();
    void HideSlider();
    void OnSliderValueChange(float value);
    void Drag();
    void StopDrag();
    // Puts the slider where the camera stands.
    void SetValue();

    void Awake() override;
    void OnEnable() override;

  private:
    engine::Button* button() const;
    void MeasureLevel();
    void ParkSliderOffScreen();
};
