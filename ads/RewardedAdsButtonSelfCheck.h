#pragma once
// Keeps a rewarded-ad button clickable only while a rewarded ad is ready: polled from
// BaseAdsManager::INSTANCE when it starts and then every 2 s of game time (so not while the
// time scale is 0).
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"

class RewardedAdsButtonSelfCheck : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "RewardedAdsButtonSelfCheck";
    static constexpr float _adButtonInteractCheckTimeThreshold = 2.0f;

    engine::Handle<engine::Button> _adButton;  // editor value, else the button on this object
    float _adButtonInteractCheckTime = 0.0f;

    void Start() override;
    void Update() override;

  private:
    void Poll();
};
