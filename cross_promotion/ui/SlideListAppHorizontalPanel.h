#pragma once
// The promoted games (SIDEBAR list) in a row, its cells scaled to 0.6.
#include <string_view>

#include "cross_promotion/ui/BaseShowPanel.h"

namespace CrossPromotion::UI {

class SlideListAppHorizontalPanel : public BaseShowPanel {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.SlideListAppHorizontalPanel";
    static constexpr float kCellScale = 0.6f;

    // Editor fields.
    engine::Handle<engine::Button> closeButton;

    void Start() override;

  protected:
    engine::Task<> GenerateAppGameItem() override;
    std::string_view ClassName() const override { return "SlideListAppHorizontalPanel"; }
};

}  // namespace CrossPromotion::UI
