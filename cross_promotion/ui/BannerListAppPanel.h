#pragma once
// The promoted games (BANNER list) as a banner strip; it has only a refresh button.
#include <string_view>

#include "cross_promotion/ui/BaseShowPanel.h"

namespace CrossPromotion::UI {

class BannerListAppPanel : public BaseShowPanel {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.BannerListAppPanel";

    void Start() override;

  protected:
    std::string_view ClassName() const override { return "BannerListAppPanel"; }
};

}  // namespace CrossPromotion::UI
