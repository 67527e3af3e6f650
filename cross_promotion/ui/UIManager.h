#pragma once
// STAND-IN until the module's panel manager is built (it replaces this file and its .cpp). It
// offers the calls the running level and the module core make, switching an entry widget and
// hiding them all when the module may not show itself, and remembers the last visibility asked
// for each widget instead of showing anything. The real manager is the module's component
// singleton; so is this one.
#include <map>
#include <optional>
#include <string_view>

#include "cross_promotion/core/CP_MonoSingleton.h"
#include "cross_promotion/ui/CrossPromotionShowType.h"

namespace CrossPromotion::UI {

class UIManager : public Core::CP_MonoSingleton<UIManager> {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.UIManager";

    void SetCPTypeVisibility(CrossPromotionShowType type, bool isVisible);
    // Hides the three entry widgets when the module may not show itself; else leaves them.
    void InitRefreshCPItemDisplay();

    // The last visibility asked for the widget, none when never asked (stand-in only).
    std::optional<bool> visibility(CrossPromotionShowType type) const;

  private:
    std::map<CrossPromotionShowType, bool> visibility_;
};

}  // namespace CrossPromotion::UI
