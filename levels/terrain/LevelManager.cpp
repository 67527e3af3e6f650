/*
 * Collects the scene's regions and the player's cutter on Awake, then keeps a smaller list of the
 * regions close to that cutter in height. Each refresh drops dead entries first, then tests every
 * live region and adds or removes it. Cuts by the finger go through that list as last refreshed,
 * while one-off queries scan the full list with their own radius.
 */
#include "levels/terrain/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "levels/terrain/Cutter.h"
#include "levels/terrain/RegionGenerator.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace {

float HeightOf(const engine::Component& component) {
    return component.transform().position().y;
}

}  // namespace

void LevelManager::Awake() {
    MonoSingleton::Awake();
    FindRegions();
}

void LevelManager::Update() {
    RefreshActiveRegions();
}

void LevelManager::RefreshActiveRegions() {
    // When not playing, activeRegions keeps its last contents rather than being emptied.
    if (regions.empty() || !isPlaying) {
        return;
    }
    const Cutter* cutter = player.get();
    if (!cutter) {
        return;  // no finger to follow
    }
    // Regions of a level torn down without Clear() (a replay) leave empty entries behind.
    std::erase_if(activeRegions, [](const auto& region) { return !region; });
    const float playerY = HeightOf(*cutter);
    for (const engine::Handle<RegionGenerator>& entry : regions) {
        if (RegionGenerator* region = entry.get()) {
            UpdateMembership(*region, playerY);
        }
    }
}

void LevelManager::UpdateMembership(RegionGenerator& region, float playerY) {
    // The limit is inclusive and ignores x: with radius 3 and the player at y 10, a region at y 7
    // is in and one at 6.5 is out.
    const bool near = std::fabs(HeightOf(region) - playerY) <= _detectionRadius;
    const auto found = std::find(activeRegions.begin(), activeRegions.end(), &region);
    if (near && found == activeRegions.end()) {
        activeRegions.emplace_back(&region);
    } else if (!near && found != activeRegions.end()) {
        // The caller iterates over regions, not activeRegions, so erasing here does not disturb
        // its loop.
        activeRegions.erase(found);
    }
}

void LevelManager::FindRegions() {
    regions.clear();
    for (RegionGenerator* region : engine::FindObjectsOfType<RegionGenerator>()) {
        regions.emplace_back(region);
    }
    player = engine::FindObjectOfType<Cutter>();
}

void LevelManager::Clear() {
    activeRegions.clear();
    for (engine::Handle<RegionGenerator>& region : regions) {
        region.reset();
    }
}

// Works from the full list, so the result depends on neither isPlaying nor the player's position.
std::vector<engine::Handle<RegionGenerator>> LevelManager::FindMyActiveRegions(
    const engine::GameObject& t) const {
    const float y = t.transform().position().y;
    std::vector<engine::Handle<RegionGenerator>> found;
    for (const engine::Handle<RegionGenerator>& entry : regions) {
        const RegionGenerator* region = entry.get();
        if (region && std::fabs(HeightOf(*region) - y) <= _myCutterDetectionRadius) {
            found.push_back(entry);
        }
    }
    return found;
}

void LevelManager::CutActiveRegions(engine::Vector3 point, float radius) const {
    for (const engine::Handle<RegionGenerator>& entry : activeRegions) {
        if (RegionGenerator* region = entry.get()) {
            region->Cut(point, radius);
        }
    }
}
