#include "levels/ui/CoinTweenPanel.h"

#include "core/TagIDs.h"
#include "platform/engine/PlayerPrefs.h"

void CoinTweenPanel::AddCoin(int addCoinNum) {
    const int balance = engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
    engine::PlayerPrefs::SetInt(TagIDs::SavedGemNum, balance + addCoinNum);
}
