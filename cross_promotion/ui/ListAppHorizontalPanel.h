#pragma once
// The promoted games (FLOAT list) in a row, its cells scaled to 0.7.
#include <string_view>

#include "cross_promotion/ui/BaseShowPanel.h"

namespace CrossPromotion::UI {

class ListAppHorizontalPanel : public BaseShowPanel {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.ListAppHorizontalPanel";
    static constexpr float kCellScale = 0.7f;

    // Editor fields.
    engine::Handle<engine::Button> closeButton;

    void Start() override;

  protected:
    engine::Task<> GenerateAppGameItem() override;
    std::string_view ClassName() const override { return "ListAppHorizontalPanel"; }
};

}  // namespace CrossPromotion::UI
