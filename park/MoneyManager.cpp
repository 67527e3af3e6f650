/*
 * Holds the park's money and works out which pay spots on sale it can finish paying. A change of
 * the sale table reaches CheckAllBuildingList through ItemChanged, and that pass updates the
 * arrow's area list and the back button. SetMoneyNum does not itself start the check.
 */
#include "park/MoneyManager.h"

#include <vector>

#include "core/TagIDs.h"
#include "park/BackMainSceneButton.h"
#include "park/PlayerMoveTips.h"
#include "park/PlaygroundUI.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/PlayerPrefs.h"

// Only the money is taken over; isInitialized stays false, so the copy builds a table bound to
// itself on first use.
MoneyManager::MoneyManager(const MoneyManager& other)
    : Component(other), moneyNum(other.moneyNum) {}

void MoneyManager::Awake() {
    instance_ = this;
    // Loaded at once: the pay spots compare their prices with it before any Start runs.
    moneyNum = std::max(0, engine::PlayerPrefs::GetInt(TagIDs::PlaygroundMoneyNum, 0));
}

void MoneyManager::Start() {
    SetMoneyNum(engine::PlayerPrefs::GetInt(TagIDs::PlaygroundMoneyNum, 0));
    SetMoneyNum(moneyNum);
}

void MoneyManager::OnDestroy() {
    isInitialized = false;
}

void MoneyManager::SetMoneyNum(int value) {
    moneyNum = value < 0 ? 0 : value;
    if (PlaygroundUI* ui = PlaygroundUI::Instance()) {
        ui->UpdateMoneyNum(moneyNum);
    }
    engine::PlayerPrefs::SetInt(TagIDs::PlaygroundMoneyNum, moneyNum);
}

MoneyManager::SaleTable& MoneyManager::BuildingOfMoneyDic() {
    // A cleared flag replaces an existing table with an empty one, so references returned earlier
    // must not be kept across OnDestroy.
    if (!isInitialized || !buildingOfMoneyDic_) {
        buildingOfMoneyDic_ = std::make_unique<SaleTable>();
        buildingOfMoneyDic_->ItemChanged +=
            engine::Delegate<void()>::Bind(this, &MoneyManager::CheckAllBuildingList);
        isInitialized = true;
    }
    return *buildingOfMoneyDic_;
}

void MoneyManager::CheckAllBuildingList() {
    bool anyAffordable = false;
    // A copy: telling the arrow may run code that changes the table.
    const std::vector<SaleTable::Entry> entries = BuildingOfMoneyDic().Entries();
    for (const auto& [spotName, remaining] : entries) {
        const InteractiveArea area{2, PlayerMoveTips::GetMoneyPointTransform(spotName)};
        // With 100 money, a remaining price of 99 is affordable and 100 is not.
        if (remaining < moneyNum) {
            anyAffordable = true;
            BackMainSceneButton::BuildingsCannotPurchased(false);
            PlayerMoveTips::interactiveAreaList().Add(area);
        } else {
            PlayerMoveTips::interactiveAreaList().Remove(area);
        }
    }
    // An empty table also ends here, as no spot was found affordable.
    if (!anyAffordable) {
        BackMainSceneButton::BuildingsCannotPurchased(true);
    }
}
