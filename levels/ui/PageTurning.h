#pragma once
// Slides the shop's two-page strip (this object) sideways: the trail page at local x 1070,
// the skin page at 0.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"

class PageTurning : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "PageTurning";
    static constexpr float kTrailPageX = 1070.0f;  // canvas units
    static constexpr float kSkinPageX = 0.0f;
    static constexpr float kSlideSeconds = 0.3f;

    engine::Handle<engine::Button> leftButton;
    engine::Handle<engine::Button> rightButton;

    void TrunLeft();
    void TurnRight();

    void Awake() override;

  private:
    void SlideTo(float x);
};
