/*
 * Starts the row panel with its close button, and scales its cells once the base has generated
 * them.
 */
#include "cross_promotion/ui/SlideListAppHorizontalPanel.h"

#include "platform/ui/Button.h"

namespace CrossPromotion::UI {

void SlideListAppHorizontalPanel::Start() {
    StartHorizontal(closeButton.get());
}

engine::Task<> SlideListAppHorizontalPanel::GenerateAppGameItem() {
    co_await BaseShowPanel::GenerateAppGameItem();
    ScaleCells(kCellScale);
}

}  // namespace CrossPromotion::UI
