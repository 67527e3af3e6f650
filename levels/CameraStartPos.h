#pragma once
// The start marker of a level template: puts the level camera just above it and the player's
// cutter on it.
#include <string_view>

#include "platform/engine/Component.h"

class CameraStartPos : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CameraStartPos";
    // The camera stands this far above the marker's height.
    static constexpr float kCameraBelowMarker = 3.8f;

    void OnEnable() override;
};
