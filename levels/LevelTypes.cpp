/*
 * Binds the names used in level templates to C++ component types and their member pointers.
 * RegisterLevelTypes is the single entry point: it fetches the shared registry, passes it to the
 * two local helpers for terrain and carving components, then calls the registration functions of
 * the neighbouring modules. Those take no argument here, so only the local helpers work on the
 * registry reference directly.
 */
#include "levels/LevelTypes.h"

#include "ads/AdsTypes.h"
#include "cross_promotion/CrossPromotionTypes.h"
#include "levels/LevelRoadTypes.h"
#include "levels/classic/ClassicTypes.h"
#include "levels/terrain/Cutter.h"
#include "levels/terrain/FollowCutter.h"
#include "levels/terrain/LevelManager.h"
#include "levels/terrain/MyCutter.h"
#include "levels/terrain/MyNewCutter.h"
#include "levels/terrain/RegionGenerator.h"
#include "levels/terrain/Stamp.h"
#include "levels/ui/IconRewardGems.h"
#include "levels/ui/LevelPanelTypes.h"
#include "platform/engine/TypeRegistry.h"

namespace {

// Each string is the key a template uses and is independent of the member's C++ name. Renaming a
// member is harmless while its string stays; changing a string breaks templates that use it. A new
// editor field needs its own Field line here.
void RegisterTerrainTypes(engine::TypeRegistry& registry) {
    registry.Component<RegionGenerator>("RegionGenerator")
        .Field("scale", &RegionGenerator::scale)
        .Field("width", &RegionGenerator::width)
        .Field("height", &RegionGenerator::height)
        .Field("randomObstacle", &RegionGenerator::randomObstacle)
        .Field("obstacleSets", &RegionGenerator::obstacleSets)
        .Field("walls", &RegionGenerator::walls)
        .Field("wallHeight", &RegionGenerator::wallHeight)
        .Field("wallCollider", &RegionGenerator::wallCollider)
        .Field("posZ", &RegionGenerator::posZ);
    registry.Component<LevelManager>("LevelManager")
        .Field("_detectionRadius", &LevelManager::_detectionRadius)
        .Field("_myCutterDetectionRadius", &LevelManager::_myCutterDetectionRadius)
        .Field("isPlaying", &LevelManager::isPlaying);
}

// All five components have a field called "radius", but each Field chain hangs on its own
// Component call, so the same key binds to a different member for each type.
void RegisterCarverTypes(engine::TypeRegistry& registry) {
    registry.Component<Cutter>("Cutter")
        .Field("radius", &Cutter::radius)
        .Field("canMove", &Cutter::canMove)
        .Field("inputButton", &Cutter::inputButton);
    registry.Component<FollowCutter>("FollowCutter")
        .Field("radius", &FollowCutter::radius)
        .Field("target", &FollowCutter::target)
        .Field("lerpDuration", &FollowCutter::lerpDuration);
    registry.Component<MyCutter>("MyCutter")
        .Field("targetPos", &MyCutter::targetPos)
        .Field("radius", &MyCutter::radius);
    registry.Component<MyNewCutter>("MyNewCutter")
        .Field("radius", &MyNewCutter::radius)
        .Field("n", &MyNewCutter::n);
    registry.Component<Stamp>("Stamp")
        .Field("cutterType", &Stamp::cutterType)
        .Field("radius", &Stamp::radius)
        .Field("size", &Stamp::size);
}

}  // namespace

void RegisterLevelTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    RegisterTerrainTypes(registry);
    RegisterCarverTypes(registry);
    RegisterLevelRoadTypes();
    RegisterLevelPanelTypes();
    RegisterClassicTypes();
    // The level scene holds the cross-promotion module's root.
    RegisterCrossPromotionTypes();
    // The level scene's reward buttons carry the ad layer's readiness components.
    RegisterAdsTypes();
    InstallIconRewardGems();
}
