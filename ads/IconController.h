#pragma once
// The icon ad's timed reward: a 100 s timer (game time) fills the slider under the icon; when
// it is full a reward is due, the icon's next click opens the reward panel, and claiming pays
// gems that rise by 100 per claim, from 100 up to 800. The claim count starts from zero on
// every run. The controller's object survives scene loads (the icon ad lives under it).
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

class IconController : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "IconController";
    static constexpr float TimerDuration = 100.0f;
    static constexpr int BasicMoney = 100;
    static constexpr int MaxMoneyPer = 800;
    static constexpr float kSpinSeconds = 2.0f;
    static constexpr const char* kRewardNumPath = "RewardPanel/CenterContent/RewardNum";
    static constexpr const char* kChanceValuePath = "RavoIcon/Counter/ChanceValue";

    engine::Handle<engine::GameObject> showImage;  // spins while a reward is due
    engine::Handle<engine::GameObject> fakeCloseButton;
    engine::Handle<engine::Slider> cashGetTimerDisplay;
    engine::Handle<engine::GameObject> awardPanelGObj;

    bool canReceiveAward = false;

    // 100, 200, ..., 800, then 800 for every further claim.
    int CurrentShouldReceiveMoney() const;

    void OpenRewardPanel();
    // Pays the due reward (if any) and starts the timer again.
    void ResetTimer();
    void ContinueActiveTimer() { _canTimer = true; }
    void StopAndRefreshTimer();
    // The reward panel's button.
    void Claim();

    int claims() const { return _currentReceiveIndex; }
    float currentTimer() const { return _currentTimer; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Show(const engine::Handle<engine::GameObject>& object, bool on) const;

    float _currentTimer = 0.0f;
    bool _canTimer = true;
    int _currentReceiveIndex = 0;
    engine::Tween spin_;
};
