#include "cross_promotion/ui/UIManager.h"

#include "cross_promotion/core/CrossPromotionCore.h"

namespace CrossPromotion::UI {

void UIManager::SetCPTypeVisibility(CrossPromotionShowType type, bool isVisible) {
    visibility_[type] = isVisible;
}

void UIManager::InitRefreshCPItemDisplay() {
    const Core::CrossPromotionCore* core = Core::CrossPromotionCore::Existing();
    if (core && core->CanShow()) {
        return;
    }
    for (const CrossPromotionShowType type :
         {CrossPromotionShowType::FLOAT, CrossPromotionShowType::SIDEBAR,
          CrossPromotionShowType::BANNER}) {
        SetCPTypeVisibility(type, false);
    }
}

std::optional<bool> UIManager::visibility(CrossPromotionShowType type) const {
    const auto it = visibility_.find(type);
    return it == visibility_.end() ? std::nullopt : std::optional<bool>(it->second);
}

}  // namespace CrossPromotion::UI
