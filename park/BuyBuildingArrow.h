#pragma once
// The first-visit guide at the first pay spot: a trigger of its own over the spot. The avatar
// stepping on it hides the guide arrow and, a second later (or at once when it steps off),
// shows the guide panel; the guide then switches itself off for the rest of the visit.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

class BuyBuildingArrow : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "BuyBuildingArrow";
    static constexpr float kGuideDelaySeconds = 1.0f;

    engine::Handle<engine::GameObject> guideArrow;
    engine::Handle<engine::GameObject> guidePanel;

    void ShowGuide();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;
};
