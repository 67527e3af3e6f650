#pragma once
// The finish pad under the truck: shown once the truck is full (from the start on a bonus
// level). Its tap shows an interstitial, sends the truck away and, 2 s later, hands over to the
// result panel.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

class FinishPlane : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "FinishPlane";
    static constexpr float kShownScale = 0.15f;
    static constexpr float kWinUIDelay = 2.0f;

    engine::Handle<engine::GameObject> arrowObject;  // the pointing arrow

    void ShowWinUI();
    void SetPointsAnimationControllerStopAnimation();

    void Awake() override;
    void OnEnable() override;
    void OnMouseDown() override;

  private:
    bool IsGemLevel() const;
    void SendTruckAway();
};
