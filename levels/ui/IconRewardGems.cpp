/*
 * Installs a payment callback that looks for a gem counter each time a reward is paid, so it
 * follows scene changes after a single installation. The callback returns true once a counter has
 * taken the amount, and false when none was found.
 */
#include "levels/ui/IconRewardGems.h"

#include "ads/IconRewardPayment.h"
#include "levels/ui/CoinTweenPanel.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/World.h"

void InstallIconRewardGems() {
    IconRewardPayment::Install([](int amount) {
        if (MyUIManager* ui = MyUIManager::Instance(); ui && ui->coinTweenPanel) {
            ui->coinTweenPanel->AddCoin(amount);
            return true;
        }
        // Reached only when the panel manager or its counter is absent, so one reward is never
        // added to two counters.
        if (engine::GameObject* counter = engine::Find("CoinTweenPanel")) {
            if (auto* panel = counter->GetComponent<CoinTweenPanel>()) {
                panel->AddCoin(amount);
                return true;
            }
        }
        return false;
    });
}
