#pragma once
// The header of the points pages: its back and go-to buttons follow the layout shown (shop:
// back to the games, on to the profile; profile: back and on to the shop), and its points
// label counts to the player's points whenever they change.
#include <memory>
#include <string_view>

#include "cross_promotion/ui/PanelLayoutController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/tween/Tween.h"

namespace engine {
class Button;
class Sprite;
class Text;
}  // namespace engine

namespace CrossPromotion::UI {

class HeaderController : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.HeaderController";
    static constexpr float kCountSeconds = 0.4f;

    // Editor fields.
    engine::Handle<engine::Button> backButton;
    engine::Handle<engine::Button> gotoButton;
    engine::Handle<engine::Text> integralText;
    std::shared_ptr<engine::Sprite> shopSprite;
    std::shared_ptr<engine::Sprite> infoSprite;

    // Counts the points label from the number it shows to `integral`, with a pulse.
    void RefreshIntegralText(int integral);
    // Shakes the points label (too few points for a good).
    void NudgeIntegral();
    void LayoutSwitch(PanelLayoutController::LayoutType type);

    // The header of the panel that holds `object`, else the first one in the open scenes.
    static HeaderController* Near(const engine::GameObject& object);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Handle<PanelLayoutController> _panelLayoutController;
    engine::Tween count_;
};

}  // namespace CrossPromotion::UI
