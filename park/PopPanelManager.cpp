/*
 * Opens a panel in fixed steps: show it, fill in its numbers, then store the site or spot that
 * opened it. A panel whose handle is empty is passed over without an error.
 */
#include "park/PopPanelManager.h"

#include "park/ConstructionCtrl.h"
#include "park/DiamondProgress.h"

void PopPanelManager::Awake() {
    instance_ = this;
}

void PopPanelManager::ShowFastBuildPanel(int remainingSeconds, int totalSeconds,
                                         ConstructionCtrl& constructionCtrl) {
    PopPanel* panel = fastBuildPanel.get();
    if (!panel) {
        return;
    }
    panel->Show();
    // This has to follow Show: with no time left SetProgress hides the panel again, and a later
    // Show would bring it back.
    panel->SetProgress(remainingSeconds, totalSeconds);
    panel->constructionCtrl = &constructionCtrl;
}

void PopPanelManager::ShowCollectGemPanel(int gemNum, DiamondProgress& diamondProgress) {
    PopPanel* panel = collectGemPanel.get();
    if (!panel) {
        return;
    }
    panel->Show();
    panel->SetGemNum(gemNum);
    panel->diamondProgress = &diamondProgress;
}

void PopPanelManager::ShowFastCollectGemPanel(int remainingSeconds, int totalSeconds, int gemNum,
                                              DiamondProgress& diamondProgress) {
    PopPanel* panel = fastCollectGemPanel.get();
    if (!panel) {
        return;
    }
    panel->Show();
    panel->SetProgress(remainingSeconds, totalSeconds);
    panel->SetGemNum(gemNum);
    panel->diamondProgress = &diamondProgress;
}

void PopPanelManager::HideAllPanel() {
    for (const engine::Handle<PopPanel>& each :
         {collectGemPanel, fastBuildPanel, fastCollectGemPanel}) {
        // An empty handle is skipped, so the other panels still hide.
        if (PopPanel* panel = each.get()) {
            panel->Hide();
        }
    }
}
