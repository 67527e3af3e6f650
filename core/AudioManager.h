#pragma once
#include <string_view>

#include "core/AudioSwitchHolder.h"
#include "core/SFXManager.h"

// The level scene's sound switch: `AudioManager::_soundOn` is the flag the level reads, and
// `AudioManager::SoundSwitch(on)` the settings panel's switch.
class AudioManager : public AudioSwitchHolder<AudioManager, SFXManager> {
  public:
    static constexpr std::string_view kTypeName = "AudioManager";

    engine::Handle<SFXManager> sfxManager;

  protected:
    SFXManager* HeldPlayer() const override { return sfxManager.get(); }
};
