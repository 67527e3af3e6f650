/*
 * Spreads visitors out in time with delayed calls, each taking one visitor from the pool; without
 * a pool the call does nothing.
 */
#include "park/TouristAIManager.h"

#include "park/BuildingMananger.h"
#include "park/TouristAIPool.h"

void TouristAIManager::GetSomeTouristAIFromPool() {
    for (int i = 1; i <= touristAICountPreBuilding; ++i) {
        Invoke("GetOneTouristAIFromPool", static_cast<float>(i),
               [this] { GetOneTouristAIFromPool(); });
    }
}

void TouristAIManager::GetOneTouristAIFromPool() {
    if (TouristAIPool* pool = TouristAIPool::Instance()) {
        pool->GetFromPool();
    }
}

void TouristAIManager::GetTouristAIFromPoolOnStart() {
    const BuildingMananger* buildings = BuildingMananger::Instance();
    if (!buildings || buildings->BuildingCount() < 1) {
        return;
    }
    for (int k = 0; k < buildings->BuildingCount(); ++k) {
        // The spacing grows with the position: with 3 visitors each, position 0 sends at 0, 2 and
        // 4 s and position 1 at 0, 4 and 8 s.
        const float every = 2.0f * static_cast<float>(k + 1);
        for (int j = 0; j < touristAICountPreBuilding; ++j) {
            Invoke("GetOneTouristAIFromPool", static_cast<float>(j) * every,
                   [this] { GetOneTouristAIFromPool(); });
        }
    }
}
