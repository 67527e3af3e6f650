/*
 * Combines a fixed flag with a stored purchase. The key comes from the asset's name, so renaming
 * an asset loses its purchase.
 */
#include "levels/classic/BallDATA.h"

#include "levels/classic/ClassicKeys.h"
#include "platform/engine/PlayerPrefs.h"

bool BallDATA::IsUnlocked() const {
    return isPreunklocked || engine::PlayerPrefs::GetInt(UnlockKey(), 0) == 1;
}

void BallDATA::Unlock() const {
    engine::PlayerPrefs::SetInt(UnlockKey(), 1);
}

std::string BallDATA::UnlockKey() const {
    return name() + ClassicKeys::IsUnlockedSuffix;
}
