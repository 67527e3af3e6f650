/*
 * Passes its shop and close buttons to the shared start for points pages.
 */
#include "cross_promotion/ui/ListAppPanel.h"

#include "platform/ui/Button.h"

namespace CrossPromotion::UI {

void ListAppPanel::Start() {
    StartWithPointsPages(mainLayoutGotoShopButton.get(), closeButton.get());
}

}  // namespace CrossPromotion::UI
