#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "levels/terrain/MeshGenerator.h"
#include "levels/terrain/RegionMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/MeshFilter.h"

// One rectangular region of a level's sand. It holds the grid of node values that cutters
// and stamps carve, and after every cut rebuilds the sand from it: the surface mesh in the
// mesh holder of its own object, the walls in `walls` and the outlines as the paths of
// `wallCollider`, solid on the sand side, on which the balls roll.
//
// The grid is centred on the object, which must be neither rotated nor scaled: cuts compare
// world positions with the node positions.
class RegionGenerator : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "RegionGenerator";

    // Editor values.
    float scale = 1.0f;  // distance between neighbouring nodes
    int width = 0;       // node count along x
    int height = 0;      // node count along y
    bool randomObstacle = false;
    // Templates to choose from; replaced by every template under "Prebuilds" when
    // randomObstacle is set. Only ever copied from.
    std::vector<engine::Handle<engine::GameObject>> obstacleSets;
    // The mesh builder's set-up: the wall mesh holder, the wall depth along +z, the collider
    // that receives the outlines, and the local z the object takes when enabled.
    engine::Handle<engine::MeshFilter> walls;
    float wallHeight = MeshGenerator::defaultWallHeight;
    engine::Handle<engine::PolygonCollider2D> wallCollider;
    float posZ = 0.0f;

    // Node values, built when the region starts; values only go down from then on.
    RegionMap map;
    MeshGenerator meshGenerator;
    // Converts between world positions and node indices; see RegionMap::OffsetFor.
    engine::Vector3 offset;

    RegionGenerator() = default;
    // The copy has the same editor values and node values, and a mesh builder of its own.
    RegionGenerator(const RegionGenerator& other);

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // Round cut around point's x and y (see RegionMap::CutRound), then a rebuild, whether or
    // not a value changed.
    void Cut(engine::Vector3 point, float radius);
    // Clears every node inside the quadrilateral a-b-c-d, corners in order round it, then
    // rebuilds.
    void Cut(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d);
    // The containment test of the quadrilateral cut, border included; logs its answer.
    static bool RectangleContains(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                  engine::Vector2 d, engine::Vector2 p);

    // Start-up steps: a full grid inside an empty outer ring, built at once.
    void GenerateMap();
    void FillMap();
    // One obstacle set, chosen by a draw seeded from the region's height and the level
    // number, as a child of the region.
    void SpawnObstacles();

    // The seed of the obstacle draw: the world y truncated toward zero (anything beyond the
    // int range, infinities and NaN taken as the lowest int, as the engine's own conversion
    // gives them) plus the level, wrapping round on overflow.
    static int ObstacleSeed(float worldY, int level);

    // Where the obstacle seed takes the level number from: the template core's game manager.
    // Without a source the level reads 0, as a game manager created on demand holds.
    using LevelSource = std::function<int()>;
    static void SetLevelSource(LevelSource source) { levelSource_ = std::move(source); }

    // The last build's geometry, as the mesh holders and the collider received it.
    const engine::Mesh& surfaceMesh() const { return meshGenerator.surfaceMesh(); }
    const engine::Mesh& wallMesh() const { return meshGenerator.wallMesh(); }

  private:
    void Rebuild();
    void SendPathsToCollider();
    engine::Vector2 centre() const;
    static int TemplateLevel();

    static inline LevelSource levelSource_;
};
