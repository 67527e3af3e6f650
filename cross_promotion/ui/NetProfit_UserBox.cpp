/*
 * Fills whichever handles of a points box are still empty by searching the box's own object and
 * what lies below it. Handles that already resolve are left alone, so a repeated call only retries
 * the missing ones. The steps build on each other: the label leads to its container and the
 * container to the progress icon, so their order matters.
 */
#include "cross_promotion/ui/NetProfit_UserBox.h"

#include "platform/engine/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace CrossPromotion::UI {

namespace {

engine::GameObject* Child(const engine::GameObject& parent, std::string_view name) {
    engine::Transform* found = parent.transform().Find(name);
    return found ? &found->gameObject() : nullptr;
}

}  // namespace

void NetProfit_UserBox::FindParts() {
    engine::GameObject& own = gameObject();
    if (!button) {
        button = own.GetComponent<engine::Button>();
    }
    if (!progressText) {
        progressText = own.GetComponentInChildren<engine::Text>(true);
    }
    if (!progressTextContainer && progressText) {
        progressTextContainer = progressText->gameObject().parent();
    }
    if (!mainIcon) {
        if (engine::GameObject* display = Child(own, "MainDisplay")) {
            mainIcon = display->GetComponent<engine::Image>();
        }
    }
    if (!unlockLightBG) {
        unlockLightBG = Child(own, "UnlockBG");
    }
    if (!gotMark) {
        gotMark = Child(own, "UnlockedIcon");
    }
    if (!progressIcon && progressTextContainer) {
        const engine::GameObject& container = *progressTextContainer;
        if (engine::GameObject* icon = Child(container, "Icon")) {
            progressIcon = icon->GetComponent<engine::Image>();
        }
        // Runs only while the exact name has given no image. The first child in order whose name
        // contains "icon" in any case and which has an Image wins; a matching name without an
        // Image does not end the search.
        for (int i = 0; !progressIcon && i < container.childCount(); ++i) {
            const engine::GameObject* candidate = container.child(i);
            if (engine::Strings::ContainsIgnoreCase(candidate->name(), "Icon")) {
                progressIcon = candidate->GetComponent<engine::Image>();
            }
        }
    }
}

}  // namespace CrossPromotion::UI
