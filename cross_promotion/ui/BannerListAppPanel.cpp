/*
 * Starts the strip by binding only its refresh button, without the base's layout controller
 * lookup.
 */
#include "cross_promotion/ui/BannerListAppPanel.h"

#include "platform/ui/Button.h"

namespace CrossPromotion::UI {

void BannerListAppPanel::Start() {
    BindManualRefresh();
}

}  // namespace CrossPromotion::UI
