#pragma once
// The promoted games (SIDEBAR list) with the points pages (box row, goods shop, profile) beside the
// game list.
#include <string_view>

#include "cross_promotion/ui/BaseShowPanel.h"

namespace CrossPromotion::UI {

class SlideListAppPanel : public BaseShowPanel {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.SlideListAppPanel";

    // Editor fields.
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> mainLayoutGotoShopButton;

    void Start() override;

  protected:
    std::string_view ClassName() const override { return "SlideListAppPanel"; }
};

}  // namespace CrossPromotion::UI
