#pragma once
// The park's save format: per-object keys are the scene object's exact name followed directly by
// one of these suffixes, so the names of the park's pay-spot buildings, construction sites and
// gem spots must never change between versions. Shared keys live in core/TagIDs.h
// ("AllBallNum", "PlaygroundMoneyNum", "SavedGemNum", "HaveFisrstShowBallShopGuide").
#include <string>
#include <string_view>

namespace ParkKeys {

// Of a pay spot's building (int): remaining price, revealed, unlocked.
inline constexpr std::string_view RemainMoney = "RemainMoney";
inline constexpr std::string_view IsShow = "IsShow";
inline constexpr std::string_view IsUnlock = "IsUnlock";
// Of a construction site (int seconds) and of a gem spot (int seconds).
inline constexpr std::string_view RemainingTime = "RemainingTime";
inline constexpr std::string_view DiamondRemainingTime = "DiamondRemainingTime";
// Of a construction site or gem spot (text "MM/dd/yyyy HH:mm:ss", local time).
inline constexpr std::string_view LastSystemTime = "LastSystemTime";

// The main menu's park tip (spelled as stored on players' devices).
inline constexpr const char* minNeedCountdowmTimer = "minNeedCountdowmTimer";  // int, 0
inline constexpr const char* lastForbackTimer = "lastForbackTimer";  // "yyyy-MM-dd HH:mm:ss"
inline constexpr const char* needCheckData = "needCheckData";        // int, true when > 0

inline std::string Of(std::string_view objectName, std::string_view suffix) {
    std::string key(objectName);
    key += suffix;
    return key;
}

}  // namespace ParkKeys
