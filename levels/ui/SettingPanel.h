#pragma once
// The settings panel: the sound and vibration switches, each showing its on image (child 0) or
// off image (child 1), and the way back to the home screen. The stored values are applied every
// time the panel opens, even when a switch already shows them.
#include <string_view>

#include "core/PanelBase.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

class SettingPanel : public PanelBase {
  public:
    static constexpr std::string_view kTypeName = "SettingPanel";

    engine::Handle<engine::Button> backHomeButton;
    engine::Handle<engine::Toggle> soundToggle;
    engine::Handle<engine::Toggle> vibrateToggle;
    engine::Handle<engine::Toggle> musicToggle;  // not wired

    void ChangeSound(bool on);
    void ChangeVibrator(bool on);
    void Exit();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    static void ShowState(const engine::Handle<engine::Toggle>& toggle, bool on);
    static void Apply(const engine::Handle<engine::Toggle>& toggle, bool on);
};
