/*
 * Saving and loading build the same preference key, so a price written for a building is found
 * again under that name.
 */
#include "park/PlaygroundDataManager.h"

#include "park/ParkAnalytics.h"
#include "park/ParkKeys.h"
#include "platform/engine/PlayerPrefs.h"

void PlaygroundDataManager::Awake() {
    // The latest manager to wake becomes the shared instance.
    instance_ = this;
    ParkAnalytics::SendDesign("Enter_park");
}

void PlaygroundDataManager::SaveBuildingData(const std::string& buildingName, int remainMoney) {
    engine::PlayerPrefs::SetInt(ParkKeys::Of(buildingName, ParkKeys::RemainMoney), remainMoney);
}

int PlaygroundDataManager::GetBuildingData(const std::string& buildingName, int unlockMoney) const {
    return engine::PlayerPrefs::GetInt(ParkKeys::Of(buildingName, ParkKeys::RemainMoney),
                                       unlockMoney);
}
