#pragma once
// Switches the three layouts of a list panel with points pages: the game list ("More Games"),
// the goods shop ("Game Store") and the delivery profile ("Personal Center"), and titles the
// header. The layouts sit under the panel's first child: "Header/HeaderText", "MainLayout",
// "ShopLayout" and "InfoLayout"; while any layout is missing, switching does nothing.
#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace engine {
class Text;
}

namespace CrossPromotion::UI {

class PanelLayoutController : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.PanelLayoutController";
    static constexpr std::string_view MainLayoutHeader = "More Games";
    static constexpr std::string_view ShopLayoutHeader = "Game Store";
    static constexpr std::string_view InfoLayoutHeader = "Personal Center";

    enum class LayoutType : std::int32_t { Main = 0, Shop = 1, Info = 2 };

    // Raised after each switch with the new layout.
    engine::Event<LayoutType> OnLayoutSwitch;

    void ShowMainLayout();
    void ShowShopLayout();
    void ShowInfoLayout();

    // The controller of the panel that holds `object`, else the first one in the open scenes.
    static PanelLayoutController* Near(const engine::GameObject& object);

    void Awake() override;

  private:
    void Show(LayoutType type);

    engine::Handle<engine::Text> _layoutHeader;
    engine::Handle<engine::GameObject> _mainLayout;
    engine::Handle<engine::GameObject> _shopLayout;
    engine::Handle<engine::GameObject> _infoLayout;
};

}  // namespace CrossPromotion::UI
