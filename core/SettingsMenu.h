#pragma once
#include <string_view>

#include "platform/engine/Component.h"

// A panel that shows and hides itself from a button.
class SettingsMenu : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "SettingsMenu";

    bool showSettings = false;

    // Flips showSettings and sets its own object's visibility to it.
    void ToggleActive();
};
