#pragma once
// Preference keys shared by the levels, the economy and the park. All hold integers; each
// reader passes its own default (listed here as the usual one).
namespace TagIDs {

inline constexpr const char* SavedLevelNum = "SavedLevelNum";  // next level to play, from 1
inline constexpr const char* CurLevelNum = "CurLevelNum";      // 0
inline constexpr const char* SavedGemNum = "SavedGemNum";      // the gem wallet, 0
inline constexpr const char* ObtainGemNumInThisLevel = "ObtainGemNumInThisLevel";  // 0
inline constexpr const char* WatchADToGetGemTimes = "WatchADToGetGemTimes";        // 0
inline constexpr const char* StarsNum = "StarsNum";              // stars of the finished level
inline constexpr const char* OpenChestCount = "OpenChestCount";  // 0
inline constexpr const char* NormalLevelNum = "NormalLevelNum";  // next normal level, from 1
inline constexpr const char* GotKeyNum = "GotKeyNum";            // keys toward the chest room
// The saved level number whose key GotKeyNum counted last, 0: stored with the count, so a
// level's key counts once however often its result panel opens.
inline constexpr const char* KeyCountedForLevel = "KeyCountedForLevel";
inline constexpr const char* GotTrailNum = "GotTrailNum";                // trails won in chests
inline constexpr const char* HaveUsedSlider = "HaveUsedSlider";          // overview slider used
inline constexpr const char* UsingCar = "UsingCar";                      // truck model in use
inline constexpr const char* IsFirstPlay = "IsFirstPlay";                // 1 until the first start
inline constexpr const char* PlaygroundMoneyNum = "PlaygroundMoneyNum";  // park money
inline constexpr const char* AllBallNum = "AllBallNum";  // balls carried to the park
// Spelled as stored on players' devices.
inline constexpr const char* HaveFisrstShowBallShopGuide = "HaveFisrstShowBallShopGuide";

// Switches of the settings, default 1.
inline constexpr const char* SoundEnable = "SoundEnable";
inline constexpr const char* MusicEnable = "MusicEnable";
inline constexpr const char* VibratorEnable = "VibratorEnable";

}  // namespace TagIDs
