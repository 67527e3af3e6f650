/*
 * Keeps the two setting switches, their pictures and the sound and vibration services in step.
 * Opening the panel reads the stored values, sets each switch silently and then runs the same
 * handler that a player's tap would run. Leaving goes through Exit, which opens the main panel
 * before closing this one.
 */
#include "levels/ui/SettingPanel.h"

#include "core/AudioManager.h"
#include "core/TagIDs.h"
#include "core/VibratorManager.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

// Bound once per object, not at each opening, so a handler does not pile up on its control.
void SettingPanel::Awake() {
    if (engine::Button* back = backHomeButton.get()) {
        back->onClick().AddListener(engine::Delegate<void()>::Bind(this, &SettingPanel::Exit));
    }
    if (engine::Toggle* sound = soundToggle.get()) {
        sound->onValueChanged().AddListener(
            engine::Delegate<void(bool)>::Bind(this, &SettingPanel::ChangeSound));
    }
    if (engine::Toggle* vibrate = vibrateToggle.get()) {
        vibrate->onValueChanged().AddListener(
            engine::Delegate<void(bool)>::Bind(this, &SettingPanel::ChangeVibrator));
    }
}

void SettingPanel::OnEnable() {
    // A setting that was never stored counts as on. Only the value 1 means on; any other stored
    // number reads as off.
    const bool soundOn = engine::PlayerPrefs::GetInt(TagIDs::SoundEnable, 1) == 1;
    Apply(soundToggle, soundOn);
    // Needed because the silent set above raises no event: without this call neither the service
    // nor the pictures would follow the stored value.
    ChangeSound(soundOn);
    const bool vibrateOn = engine::PlayerPrefs::GetInt(TagIDs::VibratorEnable, 1) == 1;
    Apply(vibrateToggle, vibrateOn);
    ChangeVibrator(vibrateOn);
}

void SettingPanel::OnDestroy() {
    // Stops tweens that have this object as their target before it goes away.
    engine::Tweens::Kill(&gameObject());
}

// The switch is set without its change event: the value is applied once, explicitly, after.
void SettingPanel::Apply(const engine::Handle<engine::Toggle>& toggle, bool on) {
    if (engine::Toggle* target = toggle.get()) {
        target->SetIsOnWithoutNotify(on);
    }
}

// Shows one picture and hides the other by child order, so reordering the children swaps their
// meaning. A switch with a single child shows it when on and nothing when off.
void SettingPanel::ShowState(const engine::Handle<engine::Toggle>& toggle, bool on) {
    const engine::Toggle* target = toggle.get();
    if (!target) {
        return;
    }
    const engine::Transform& holder = target->transform();
    if (holder.childCount() > 0) {
        holder.GetChild(0)->gameObject().SetActive(on);
    }
    if (holder.childCount() > 1) {
        holder.GetChild(1)->gameObject().SetActive(!on);
    }
}

void SettingPanel::ChangeSound(bool on) {
    AudioManager::SoundSwitch(on);
    ShowState(soundToggle, on);
}

void SettingPanel::ChangeVibrator(bool on) {
    VibratorManager::OpenVibrator(on);
    ShowState(vibrateToggle, on);
}

void SettingPanel::Exit() {
    VibratorManager::Trigger(1);
    if (MyUIManager* ui = MyUIManager::Instance()) {
        ui->OpenMainPanel();
    }
    Close();
}
