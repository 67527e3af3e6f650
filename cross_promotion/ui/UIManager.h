#pragma once
// STAND-IN until the module's panel manager is built (it replaces this file and its .cpp). It
// offers the one call the running level makes, switching an entry widget, and remembers the
// last visibility asked for each widget instead of showing anything. The real manager is the
// module's component singleton; so is this one.
#include <map>
#include <optional>
#include <string_view>

#include "cross_promotion/ui/CrossPromotionShowType.h"
#include "platform/engine/Component.h"

namespace CrossPromotion::UI {

class UIManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.UIManager";

    // The live manager, or a new one; none while the engine shuts down.
    static UIManager* Instance();

    void SetCPTypeVisibility(CrossPromotionShowType type, bool isVisible);

    // The last visibility asked for the widget, none when never asked (stand-in only).
    std::optional<bool> visibility(CrossPromotionShowType type) const;

    void Awake() override;

  private:
    std::map<CrossPromotionShowType, bool> visibility_;
};

}  // namespace CrossPromotion::UI
