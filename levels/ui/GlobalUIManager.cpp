/*
 * Connects gem grants from the cross-promotion module to the level's gem counter. Awake registers
 * the object and lends a static grant handler, while Start subscribes to install rewards and
 * OnDestroy takes that subscription back. Direct grants go to the counter or to the stored
 * balance, whereas install rewards are passed on through the `addCoin` event.
 */
#include "levels/ui/GlobalUIManager.h"

#include <exception>

#include "cross_promotion/core/AdBridge.h"
#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/ui/RewardItemConfig.h"
#include "cross_promotion/ui/UIManager.h"
#include "levels/ui/CoinTweenPanel.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Handle.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

using RewardHandler =
    engine::Delegate<void(const std::vector<CrossPromotion::UI::RewardItemConfig>&)>;

// A handle rather than a raw pointer, so instance() can give null when no such object is alive.
engine::Handle<GlobalUIManager>& Registered() {
    static engine::Handle<GlobalUIManager> instance;
    return instance;
}

}  // namespace

GlobalUIManager* GlobalUIManager::instance() {
    return Registered().get();
}

void GlobalUIManager::Awake() {
    Registered() = this;
    try {
        // The handler is static and looks up the counter at each call, so the hook holds no
        // pointer to this object and OnDestroy need not withdraw it.
        CrossPromotion::AdBridge::ConfigureAddDiamonds(
            CrossPromotion::AdBridge::AddDiamondsHandler::Function(
                &GlobalUIManager::HandleAddDiamonds));
    } catch (const std::exception&) {
        // The hook stays as it was; the running level lends its own grant too.
    }
}

void GlobalUIManager::Start() {
    if (auto* widgets = CrossPromotion::UI::UIManager::Instance()) {
        widgets->SetCPTypeVisibility(CrossPromotionShowType::FLOAT, true);
    }
    if (auto* core = CrossPromotion::Core::CrossPromotionCore::Instance()) {
        core->OnGetReward += RewardHandler::Bind(this, &GlobalUIManager::HandleGetReward);
    }
}

void GlobalUIManager::OnDestroy() {
    // The module outlives the level scene: leave its reward hook.
    if (auto* core = CrossPromotion::Core::CrossPromotionCore::Existing()) {
        // Removal works by an equal delegate, so object and method must be the same pair that
        // Start bound.
        core->OnGetReward -= RewardHandler::Bind(this, &GlobalUIManager::HandleGetReward);
    }
}

void GlobalUIManager::HandleAddDiamonds(int amount) {
    if (amount <= 0) {
        return;
    }
    // Both the manager and its counter can be missing. The counter path leaves writing to AddCoin;
    // only the direct path below saves here.
    const MyUIManager* ui = MyUIManager::Instance();
    if (ui && ui->coinTweenPanel) {
        ui->coinTweenPanel->AddCoin(amount);
        return;
    }
    CoinTweenPanel::CreditStored(amount);
    engine::PlayerPrefs::Save();
}

void GlobalUIManager::HandleGetReward(
    const std::vector<CrossPromotion::UI::RewardItemConfig>& items) {
    for (const CrossPromotion::UI::RewardItemConfig& item : items) {
        // Other item types earn no gems here. Three items with two special ones raise `addCoin`
        // twice with 20, which makes 40.
        if (item.itemType != CrossPromotion::UI::RewardItemType::SpecialItem) {
            continue;
        }
        engine::Debug::Log("Add  Coin  GlobalManager");
        // With no counter subscribed, the item adds nothing to the balance here.
        if (addCoin.HasSubscribers()) {
            addCoin.Invoke(kGemsPerSpecialItem);
        }
    }
}
