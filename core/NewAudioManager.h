#pragma once
#include <string_view>

#include "core/AudioSwitchHolder.h"
#include "core/NewSFXManager.h"

// The park scene's sound switch, holding the park's effect player.
class NewAudioManager : public AudioSwitchHolder<NewAudioManager, NewSFXManager> {
  public:
    static constexpr std::string_view kTypeName = "NewAudioManager";

    engine::Handle<NewSFXManager> newSFXManager;

  protected:
    NewSFXManager* HeldPlayer() const override { return newSFXManager.get(); }
};
