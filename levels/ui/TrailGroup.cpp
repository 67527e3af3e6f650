/*
 * Walks the page's children and unselects each one that has a BallSkinButton, passing over the
 * rest.
 */
#include "levels/ui/TrailGroup.h"

#include "levels/ui/BallSkinButton.h"
#include "platform/engine/GameObject.h"

void TrailGroup::ClearAllSelectedBox() const {
    for (const auto& child : gameObject().children()) {
        if (BallSkinButton* slot = child->GetComponent<BallSkinButton>()) {
            slot->Unselected();
        }
    }
}
