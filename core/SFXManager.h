#pragma once
#include <string_view>

#include "core/EffectPlayer.h"

// The level scene's effect player; the clip numbers in use are listed with the callers.
class SFXManager : public EffectPlayer<SFXManager> {
  public:
    static constexpr std::string_view kTypeName = "SFXManager";
};
