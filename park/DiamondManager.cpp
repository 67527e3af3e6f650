/*
 * Loads the saved gem balance in Awake and then registers Credit as the park wallet, in that
 * order, so a credit adds to the loaded amount; OnDestroy clears the same binding.
 */
#include "park/DiamondManager.h"

#include "core/TagIDs.h"
#include "levels/ui/CoinTweenPanel.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/PlayerPrefs.h"

void DiamondManager::Awake() {
    instance_ = this;
    diamondNum = std::max(0, engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0));
    CoinTweenPanel::SetParkWallet(engine::Delegate<void(int)>::Bind(this, &DiamondManager::Credit));
}

void DiamondManager::Start() {
    SetDiamondNum(engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0));
    SetDiamondNum(diamondNum);
}

void DiamondManager::OnDestroy() {
    CoinTweenPanel::ClearParkWallet(
        engine::Delegate<void(int)>::Bind(this, &DiamondManager::Credit));
}

void DiamondManager::SetDiamondNum(int value) {
    // A change that goes below zero ends at zero: 5 gems with a credit of -8 give -3, stored as 0.
    diamondNum = value < 0 ? 0 : value;
    engine::PlayerPrefs::SetInt(TagIDs::SavedGemNum, diamondNum);
}
