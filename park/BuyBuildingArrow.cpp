/*
 * Runs the guide at the pay spot: entering hides the arrow and starts a timer, and either the
 * timer or leaving calls ShowGuide, which ends the guide.
 */
#include "park/BuyBuildingArrow.h"

#include "park/ParkAvatar.h"
#include "platform/physics/Collider.h"

void BuyBuildingArrow::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(ParkAvatar::kTag)) {
        return;
    }
    if (engine::GameObject* arrow = guideArrow.get()) {
        arrow->SetActive(false);
    }
    Invoke("ShowGuide", kGuideDelaySeconds, [this] { ShowGuide(); });
}

void BuyBuildingArrow::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(ParkAvatar::kTag)) {
        return;
    }
    // Drops the pending call, as ShowGuide is run at once instead.
    CancelInvoke("ShowGuide");
    ShowGuide();
}

void BuyBuildingArrow::OnDisable() {
    CancelInvoke("ShowGuide");
}

void BuyBuildingArrow::ShowGuide() {
    if (engine::GameObject* panel = guidePanel.get()) {
        panel->SetActive(true);
    }
    gameObject().SetActive(false);
}
