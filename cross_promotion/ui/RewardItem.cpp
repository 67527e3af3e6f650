/*
 * Copies an item's sprite and amount text onto the cell's two widgets; an empty widget handle is
 * skipped without affecting the other.
 */
#include "cross_promotion/ui/RewardItem.h"

#include "cross_promotion/ui/RewardItemConfig.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace CrossPromotion::UI {

void RewardItem::InitDisplay(const RewardItemConfig& config) {
    if (engine::Image* image = icon.get()) {
        image->setSprite(config.itemIcon);
    }
    if (engine::Text* count = itemNumCount.get()) {
        count->setText(config.itemRewardNum);
    }
}

}  // namespace CrossPromotion::UI
