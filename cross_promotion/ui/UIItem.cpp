/*
 * Closes a panel: it leaves the manager's list first, when a manager exists, and then its object
 * is destroyed.
 */
#include "cross_promotion/ui/UIItem.h"

#include "cross_promotion/ui/UIManager.h"
#include "platform/engine/World.h"

namespace CrossPromotion::UI {

void UIItem::CloseUIItem() {
    if (UIManager* manager = UIManager::Existing()) {
        manager->PanelCloseToRemoveInList(gameObject());
    }
    engine::Destroy(gameObject());
}

}  // namespace CrossPromotion::UI
