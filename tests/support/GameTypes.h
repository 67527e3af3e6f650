#pragma once
// Every game library's types registered at once, as the game registers them at start-up.
// Fixtures that open the shipped scenes or templates use this rather than a list of their own:
// the level scene holds pieces of the park (its entry on the home screen, the result panel's
// park guide), which the level libraries cannot register because the park is built on them.
//
// Inline, so that only the suites that include it link the game libraries it names.
#include "ads/AdsTypes.h"
#include "core/CoreTypes.h"
#include "levels/LevelTypes.h"
#include "park/ParkMotionTypes.h"
#include "park/ParkTypes.h"
#include "platform/PlatformTypes.h"

namespace enginetest {

// Safe to call any number of times.
inline void RegisterGameTypes() {
    RegisterPlatformTypes();
    RegisterCoreTypes();
    RegisterLevelTypes();  // with the cross-promotion module's and the ad layer's
    RegisterParkMotionTypes();
    RegisterParkTypes();
    RegisterAdsTypes();
}

}  // namespace enginetest
