/*
 * Hands the shop button and the close button to the base start with points pages.
 */
#include "cross_promotion/ui/SlideListAppPanel.h"

#include "platform/ui/Button.h"

namespace CrossPromotion::UI {

void SlideListAppPanel::Start() {
    StartWithPointsPages(mainLayoutGotoShopButton.get(), closeButton.get());
}

}  // namespace CrossPromotion::UI
