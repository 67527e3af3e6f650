#pragma once
// An overlay of the level scene's result panel that points at its park button: when enabled it
// lifts the button above its own mask (the button stays clickable) and shows a pointing hand.
// The button is not moved back.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

class ParkGuidePanel : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "ParkGuidePanel";

    engine::Handle<engine::GameObject> button;
    engine::Handle<engine::GameObject> hand;

    void ShowButton();

    void OnEnable() override;
    void OnDisable() override;
};
