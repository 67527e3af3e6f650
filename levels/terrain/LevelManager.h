#pragma once
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector3.h"

class Cutter;
class RegionGenerator;

// The terrain registry of the level being played: every region of the scene, and the regions
// near the player's cutter, the only ones the finger cuts. Every cut rebuilds a whole region,
// so keeping the finger to a narrow band of regions keeps a drag cheap.
class LevelManager : public MonoSingleton<LevelManager> {
  public:
    static constexpr std::string_view kTypeName = "LevelManager";

    // Every region of the scene, in no particular order. Entries read empty after Clear().
    std::vector<engine::Handle<RegionGenerator>> regions;
    // Regions within _detectionRadius of the player's cutter, vertically.
    std::vector<engine::Handle<RegionGenerator>> activeRegions;
    float _detectionRadius = 3.0f;
    // Band half-height for one-off cutters and stamps (FindMyActiveRegions).
    float _myCutterDetectionRadius = 5.0f;
    // The player's cutter; only its position is read.
    engine::Handle<Cutter> player;
    // The level is running; the band is only kept up to date while it is.
    bool isPlaying = false;

    void Awake() override;
    // Keeps activeRegions to the band around the player's cutter.
    void Update() override;
    // The same, at once: the player's cutter calls it for its new position before it cuts, so
    // that a fast stroke cuts the region it has just entered.
    void RefreshActiveRegions();

    // regions = every region of the scene; player = the first cutter found.
    void FindRegions();
    // Forgets the regions: activeRegions emptied, every entry of regions emptied (the list
    // keeps its length until the next FindRegions).
    void Clear();
    // The regions whose y is within _myCutterDetectionRadius of t's y.
    std::vector<engine::Handle<RegionGenerator>> FindMyActiveRegions(
        const engine::GameObject& t) const;
    // Round cut of every region in activeRegions (the finger's cutters).
    void CutActiveRegions(engine::Vector3 point, float radius) const;

  private:
    void UpdateMembership(RegionGenerator& region, float playerY);
};
