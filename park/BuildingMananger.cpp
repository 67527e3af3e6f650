/*
 * Keeps the destination list free of duplicates by comparing the attractions themselves, not their
 * names.
 */
#include "park/BuildingMananger.h"

#include <algorithm>

#include "park/BuildingCtrl.h"

void BuildingMananger::Awake() {
    instance_ = this;
}

void BuildingMananger::AddToBuildingList(BuildingCtrl& building) {
    const bool listed =
        std::any_of(buildings.begin(), buildings.end(),
                    [&](const engine::Handle<BuildingCtrl>& b) { return b == &building; });
    if (!listed) {
        buildings.emplace_back(&building);
    }
}

bool BuildingMananger::RemoveFromBuildingList(BuildingCtrl& building) {
    const auto it =
        std::find_if(buildings.begin(), buildings.end(),
                     [&](const engine::Handle<BuildingCtrl>& b) { return b == &building; });
    if (it == buildings.end()) {
        return false;
    }
    // Erasing closes the gap and keeps the others' order; an attraction that is enabled again
    // joins at the end.
    buildings.erase(it);
    return true;
}
