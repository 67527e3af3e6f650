/*
 * Starts the row with its close button and shrinks its cells each time they are generated.
 */
#include "cross_promotion/ui/ListAppHorizontalPanel.h"

#include "platform/ui/Button.h"

namespace CrossPromotion::UI {

void ListAppHorizontalPanel::Start() {
    StartHorizontal(closeButton.get());
}

engine::Task<> ListAppHorizontalPanel::GenerateAppGameItem() {
    co_await BaseShowPanel::GenerateAppGameItem();
    // Comes after the base call, which has to produce the cells first.
    ScaleCells(kCellScale);
}

}  // namespace CrossPromotion::UI
