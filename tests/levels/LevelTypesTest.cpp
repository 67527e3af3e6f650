// Level templates name the terrain's components and their editor fields in JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "levels/LevelTypes.h"
#include "levels/terrain/Cutter.h"
#include "levels/terrain/FollowCutter.h"
#include "levels/terrain/LevelManager.h"
#include "levels/terrain/MyCutter.h"
#include "levels/terrain/MyNewCutter.h"
#include "levels/terrain/RegionGenerator.h"
#include "levels/terrain/Stamp.h"
#include "platform/PlatformTypes.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"
#include "platform/physics/PolygonCollider2D.h"
#include "tests/support/EngineTest.h"

namespace {

// Loads one JSON template and checks it in two ways: that each field reaches its component, and
// that copies made from it stand on their own. A "ref" names another object's "id" and becomes a
// handle to that object, or to its component when the field has a component type. The component
// types and the rock template are registered in SetUp, because the loader looks them up by name
// while it reads the JSON.
constexpr const char* kTemplate = R"({
  "name": "Level",
  "children": [
    {"name": "Region", "id": "region", "position": [0, -4, 3],
     "components": [
       {"type": "MeshFilter"},
       {"type": "RegionGenerator", "fields": {
          "scale": 0.25, "width": 40, "height": 20, "randomObstacle": false,
          "obstacleSets": [{"template": "Prebuilds/Rocks"}],
          "walls": {"ref": "walls"}, "wallHeight": 0.8, "wallCollider": {"ref": "region"},
          "posZ": 0.5}},
       {"type": "PolygonCollider2D"}],
     "children": [{"name": "Walls", "id": "walls", "components": [{"type": "MeshFilter"}]}]},
    {"name": "Stamp", "id": "stamp", "components": [
       {"type": "Stamp", "fields": {"cutterType": 1, "radius": 2, "size": [2, 4]}}]},
    {"name": "Drill", "components": [{"type": "MyNewCutter", "fields": {"radius": 0.5, "n": 4}}]},
    {"name": "Bomb", "components": [
       {"type": "MyCutter", "fields": {"targetPos": {"ref": "stamp"}, "radius": 1.5}}]},
    {"name": "Follower", "components": [
       {"type": "FollowCutter",
        "fields": {"radius": 0.8, "target": {"ref": "stamp"}, "lerpDuration": 0.3}}]},
    {"name": "Area", "id": "area", "components": [{"type": "EventTrigger"}]},
    {"name": "Cutter", "components": [
       {"type": "Cutter",
        "fields": {"radius": 1.2, "canMove": false, "inputButton": {"ref": "area"}}}]},
    {"name": "Registry", "components": [
       {"type": "LevelManager",
        "fields": {"_detectionRadius": 4, "_myCutterDetectionRadius": 6}}]}
  ]
})";

class LevelTypesTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        // Both registrations come before any load: the template mixes platform components such as
        // MeshFilter with the level's own, and each "type" string must already be known.
        RegisterPlatformTypes();
        RegisterLevelTypes();
        // The region's obstacle set asks for this path, so something must be registered under it.
        // An empty detached object is enough.
        engine::Resources::RegisterTemplate("Prebuilds/Rocks",
                                            engine::GameObject::CreateDetached("Rocks"));
    }
};

TEST_F(LevelTypesTest, ATemplateSetsEveryEditorFieldOfTheTerrainComponents) {
    const auto level = engine::SceneLoader::LoadObject(nlohmann::json::parse(kTemplate), "t.json");
    // This and the references below point into `level`, so it has to stay alive for the whole
    // test.
    const auto& region = *level->FindChild("Region")->GetComponent<RegionGenerator>();
    EXPECT_EQ(region.scale, 0.25f);
    EXPECT_EQ(region.width, 40);
    EXPECT_EQ(region.height, 20);
    EXPECT_FALSE(region.randomObstacle);
    ASSERT_EQ(region.obstacleSets.size(), 1u);
    // The field holds the registered template itself and not a copy, so the addresses are equal.
    EXPECT_EQ(region.obstacleSets[0].get(), engine::Resources::LoadTemplate("Prebuilds/Rocks"));
    // The "ref" names the object "Walls", but the field is a mesh filter, so the handle leads to
    // that component.
    EXPECT_EQ(region.walls.get(),
              level->FindChild("Region/Walls")->GetComponent<engine::MeshFilter>());
    // 0.8 has no exact binary form. The comparison holds because the JSON number is narrowed to
    // the same float as 0.8f.
    EXPECT_EQ(region.wallHeight, 0.8f);
    // The region refers to its own object here, and the collider is listed after the generator.
    // References must therefore be resolved once the components exist.
    EXPECT_EQ(region.wallCollider.get(),
              level->FindChild("Region")->GetComponent<engine::PolygonCollider2D>());
    EXPECT_EQ(region.posZ, 0.5f);

    const auto& stamp = *level->FindChild("Stamp")->GetComponent<Stamp>();
    // Enum fields are given as numbers in the JSON; 1 selects the rectangle.
    EXPECT_EQ(stamp.cutterType, Stamp::CutterType::Rectangle);
    EXPECT_EQ(stamp.radius, 2.0f);
    EXPECT_EQ(stamp.size, engine::Vector2(2.0f, 4.0f));
    const auto& drill = *level->FindChild("Drill")->GetComponent<MyNewCutter>();
    EXPECT_EQ(drill.radius, 0.5f);
    EXPECT_EQ(drill.n, 4);
    const auto& bomb = *level->FindChild("Bomb")->GetComponent<MyCutter>();
    // The field holds an object and not a component, so the same "ref" form gives the stamp's
    // object itself.
    EXPECT_EQ(bomb.targetPos.get(), level->FindChild("Stamp"));
    EXPECT_EQ(bomb.radius, 1.5f);
    const auto& follower = *level->FindChild("Follower")->GetComponent<FollowCutter>();
    EXPECT_EQ(follower.radius, 0.8f);
    EXPECT_EQ(follower.target.get(), level->FindChild("Stamp"));
    EXPECT_EQ(follower.lerpDuration, 0.3f);
    const auto& cutter = *level->FindChild("Cutter")->GetComponent<Cutter>();
    EXPECT_EQ(cutter.radius, 1.2f);
    EXPECT_FALSE(cutter.canMove);
    EXPECT_EQ(cutter.inputButton.get(),
              level->FindChild("Area")->GetComponent<engine::EventTrigger>());
    const auto& registry = *level->FindChild("Registry")->GetComponent<LevelManager>();
    // JSON keys match the member names exactly, leading underscore included.
    EXPECT_EQ(registry._detectionRadius, 4.0f);
    EXPECT_EQ(registry._myCutterDetectionRadius, 6.0f);
}

TEST_F(LevelTypesTest, AnInstantiatedTemplateBuildsItsSandIntoItsOwnHolders) {
    const auto level = engine::SceneLoader::LoadObject(nlohmann::json::parse(kTemplate), "t.json");
    engine::GameObject* first = engine::Instantiate(*level);
    engine::GameObject* second = engine::Instantiate(*level);
    // The sand is built once the copies run, so a frame has to pass before their meshes and
    // outlines are read.
    Frames(1);
    for (engine::GameObject* copy : {first, second}) {
        auto* region = copy->FindChild("Region")->GetComponent<RegionGenerator>();
        // The template places the region at z = 3 and sets `posZ` to 0.5. The depth is replaced
        // while x and y keep 0 and -4.
        EXPECT_EQ(region->transform().localPosition(), engine::Vector3(0.0f, -4.0f, 0.5f));
        // Uncarved sand without obstacles has a single outline, and the collider below has one
        // path to match.
        EXPECT_EQ(region->meshGenerator.outlineCount(), 1);
        // Compared by address: the filter must show the generator's own mesh, so that later
        // carving is visible.
        EXPECT_EQ(region->GetComponent<engine::MeshFilter>()->mesh().get(), &region->surfaceMesh());
        // The handle must lead to the walls inside this copy. Had it kept pointing into the
        // template, both copies would build their walls into the same filter.
        EXPECT_EQ(region->walls.get(),
                  copy->FindChild("Region/Walls")->GetComponent<engine::MeshFilter>());
        EXPECT_EQ(region->walls->mesh().get(), &region->wallMesh());
        EXPECT_EQ(region->wallCollider.get(), region->GetComponent<engine::PolygonCollider2D>());
        EXPECT_EQ(region->wallCollider->pathCount(), 1);
    }
    EXPECT_NE(&first->FindChild("Region")->GetComponent<RegionGenerator>()->surfaceMesh(),
              &second->FindChild("Region")->GetComponent<RegionGenerator>()->surfaceMesh())
        << "each copy carves its own sand";
}

}  // namespace
