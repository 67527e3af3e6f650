#pragma once
// The park's movement lock. Guides, pop-up panels and the camera fly-over switch
// `playerCanMove` off while they hold the player's attention; while it is off the joystick takes
// no new press and sends no direction, so the avatar slows to a stop. One flag is shared by all
// of them: whoever frees the avatar last wins, whatever locked it.
#include <string_view>

#include "core/MonoSingleton.h"

class TouchManager : public MonoSingleton<TouchManager> {
  public:
    static constexpr std::string_view kTypeName = "TouchManager";

    bool playerCanMove = true;

    // Every enabling frees the avatar.
    void OnEnable() override;
};
