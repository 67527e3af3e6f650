#pragma once
#include <string_view>

#include "core/EffectPlayer.h"

// The park scene's effect player.
class NewSFXManager : public EffectPlayer<NewSFXManager> {
  public:
    static constexpr std::string_view kTypeName = "NewSFXManager";

    // Cuts whatever the player's source is sounding (a payment sound before the unlock sound).
    void StopMusic();
};
