#pragma once
// The main menu's entry to the park: shown from level 8, hidden (scale 0) before.
#include <string_view>

#include "platform/engine/Component.h"

class MainUIPlayground : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MainUIPlayground";
    static constexpr int kFromLevel = 8;
    static constexpr float kShownScale = 0.9f;

    void OnEnable() override;
};
