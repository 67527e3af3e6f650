#pragma once
#include <string>

// Game events that connect objects holding no reference to each other. The listener type of
// each code fixes its arguments (see MyEventCenter).
enum class MyEventType {
    ChangeBallSkin = 0,          // none: a skin was chosen in the shop
    ChangeBallTrail = 1,         // none: a trail was chosen in the shop
    InitializeRaffleButton = 2,  // none: the shop refreshes its raffle button
    CloseImage = 3,              // bool: false while the top-reward pop-up shows
    ClosePlayground = 4,         // none: sent before every scene switch
    TouristAIGoOut = 5,          // string: name of the park building visitors leave
    ResetPlayerSpeed = 6,        // none: a park building was unlocked
};

// The code's name, e.g. "CloseImage" (used in the event centre's messages).
std::string ToString(MyEventType type);
