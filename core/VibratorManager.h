#pragma once
#include <string_view>

#include "platform/engine/Component.h"

// Haptic feedback by level with a persisted switch ("VibratorEnable"). The switch and the
// throttle time are shared by the whole game; the switch stays off until a VibratorManager
// object is created or the settings panel sets it.
class VibratorManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "VibratorManager";

    bool isUpdateVibrate = false;  // ask for a throttled Selection haptic every frame

    static void Trigger(int level);
    // Plays only when `interval` seconds of game time have passed since the last throttled
    // haptic of any caller.
    static void UpdateTrigger(int level, float interval);

    static bool VibratorEnable() { return _vibratorEnable; }
    static void SetVibratorEnable(bool on);
    static void OpenVibrator(bool isOn) { SetVibratorEnable(isOn); }
    // Back to the state before any VibratorManager existed (tests).
    static void ResetForTests();

    void Awake() override;
    void Update() override;

  private:
    static inline bool _vibratorEnable = false;
    static inline float _lastTriggerTime = 0.0f;
};
