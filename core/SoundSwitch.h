#pragma once
#include <string_view>

#include "platform/engine/Component.h"

// Applies the stored sound setting to the audio source of its own object each time the object
// is enabled (music and other sources the switch holders do not touch). Later switches reach it
// only when it is enabled again.
class SoundSwitch : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "SoundSwitch";

    void OnEnable() override;
};
