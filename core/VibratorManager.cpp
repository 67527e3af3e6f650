/*
 * Haptics go through Trigger, which checks the shared switch. UpdateTrigger puts a game-time
 * throttle in front of it, and Update calls that on each frame while isUpdateVibrate is set.
 */
#include "core/VibratorManager.h"

#include "core/AndroidTaptic.h"
#include "core/TagIDs.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"

void VibratorManager::Awake() {
    // The setter also writes the value back: a missing key is stored as 1, and a stored value
    // other than 1 counts as off and becomes 0.
    SetVibratorEnable(engine::PlayerPrefs::GetInt(TagIDs::VibratorEnable, 1) == 1);
}

void VibratorManager::Update() {
    if (isUpdateVibrate) {
        UpdateTrigger(0, 0.1f);
    }
}

void VibratorManager::SetVibratorEnable(bool on) {
    _vibratorEnable = on;
    engine::PlayerPrefs::SetInt(TagIDs::VibratorEnable, on ? 1 : 0);
}

void VibratorManager::UpdateTrigger(int level, float interval) {
    const float now = engine::Time::time();
    // With an interval of 0.1, a haptic at 2.0 s holds back calls until 2.1 s. Direct Trigger
    // calls neither check nor move this time.
    if (now - _lastTriggerTime >= interval) {
        Trigger(level);
        // Moves on even when the switch is off and Trigger played nothing.
        _lastTriggerTime = now;
    }
}

void VibratorManager::Trigger(int level) {
    if (!_vibratorEnable) {
        return;
    }
    try {
        AndroidTaptic::Haptic(static_cast<HapticTypes>(level));
    } catch (const std::exception&) {
        // A failing device call never reaches the game.
    }
}

void VibratorManager::ResetForTests() {
    _vibratorEnable = false;
    _lastTriggerTime = 0.0f;
}
