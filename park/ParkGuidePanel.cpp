/*
 * Lifts the button and shows the hand on enable, and hides only the hand on disable; empty handles
 * are skipped.
 */
#include "park/ParkGuidePanel.h"

void ParkGuidePanel::OnEnable() {
    ShowButton();
}

void ParkGuidePanel::ShowButton() {
    if (engine::GameObject* lifted = button.get()) {
        lifted->SetParent(&gameObject());
    }
    if (engine::GameObject* pointer = hand.get()) {
        pointer->SetActive(true);
    }
}

void ParkGuidePanel::OnDisable() {
    if (engine::GameObject* pointer = hand.get()) {
        pointer->SetActive(false);
    }
}
