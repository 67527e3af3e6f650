#pragma once
// Base of every panel the module's UIManager opens: it knows its name and how to close itself
// (leave the manager's list of open panels, then destroy its object).
#include <string_view>

#include "cross_promotion/ui/UIPanelName.h"
#include "platform/engine/Component.h"

namespace CrossPromotion::UI {

class UIItem : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.UIItem";

    // Editor field: which panel this template is.
    UIPanelName panelName = UIPanelName::None;

    virtual void CloseUIItem();
};

}  // namespace CrossPromotion::UI
