#pragma once
// The sound switch of the older core's menu: one object shows "on", the other "off", and a
// press flips the sound manager's setting.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

class AudioSettings : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "AudioSettings";

    engine::Handle<engine::GameObject> on;
    engine::Handle<engine::GameObject> off;

    void Awake() override;
    // Flips the sound and shows the new state; without a sound manager nothing changes.
    void ChangeSettings();

  private:
    // The manager's switch, or the stored setting before any manager exists.
    static bool SoundIsOn();
    void Show(bool soundOn);
};
