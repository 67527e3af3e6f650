#pragma once
// Preference keys and scene layout of the older ball-game core.
namespace ClassicKeys {

inline constexpr const char* Money = "Money";          // the wallet, written only
inline constexpr const char* LastLevel = "LastLevel";  // build index of the next level, 1
inline constexpr const char* Sound = "Sound";          // 1 = sound on, 0 (the default) = off
inline constexpr const char* Selected = "Selected";    // asset name of the chosen ball
inline constexpr const char* SelectedDefault = "default";
// Per ball asset: its name followed by this, 1 once bought.
inline constexpr const char* IsUnlockedSuffix = "IsUnlocked";

inline constexpr const char* BallTag = "Ball";
inline constexpr const char* LogoTag = "Logo";

// The build index opened after the last level (and for any level past it).
inline constexpr int AfterLastLevelScene = 11;

}  // namespace ClassicKeys
