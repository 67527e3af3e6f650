#include "levels/terrain/RegionGenerator.h"

#include <climits>
#include <cstdint>

#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/math/Quaternion.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr std::string_view kResourceFolder = "Prebuilds";

// Toward zero, and the lowest int for anything an int cannot hold: the conversion the levels'
// obstacle choices were made with, so a region at an infinite height seeds with INT_MIN.
// Written out, because a plain conversion of such values is undefined behaviour.
int TruncateLikeEngine(float value) {
    constexpr float kLowest = -2147483648.0f;      // -2^31, exactly INT_MIN
    constexpr float kPastHighest = 2147483648.0f;  // 2^31, the first float past INT_MAX
    if (value >= kLowest && value < kPastHighest) {
        return static_cast<int>(value);
    }
    return INT_MIN;  // also for NaN, which fails both comparisons
}

}  // namespace

RegionGenerator::RegionGenerator(const RegionGenerator& other)
    : Component(other),
      scale(other.scale),
      width(other.width),
      height(other.height),
      randomObstacle(other.randomObstacle),
      obstacleSets(other.obstacleSets),
      walls(other.walls),
      wallHeight(other.wallHeight),
      wallCollider(other.wallCollider),
      posZ(other.posZ),
      map(other.map),
      meshGenerator(other.wallHeight),
      offset(other.offset) {}

void RegionGenerator::Awake() {
    // The builder fills its meshes in place on every build, so the holders are given them once.
    if (auto* surface = GetComponent<engine::MeshFilter>()) {
        surface->setMesh(meshGenerator.sharedSurfaceMesh());
    }
    if (engine::MeshFilter* wallHolder = walls.get()) {
        wallHolder->setMesh(meshGenerator.sharedWallMesh());
    }
    offset = RegionMap::OffsetFor(width, height, scale);
    if (randomObstacle) {
        obstacleSets.clear();
        for (const engine::GameObject* set : engine::Resources::LoadAllTemplates(kResourceFolder)) {
            // Templates are shared and read-only; the handle is only instantiated from.
            obstacleSets.emplace_back(const_cast<engine::GameObject*>(set));
        }
    }
}

void RegionGenerator::OnEnable() {
    engine::Transform& t = transform();
    const Vector3 local = t.localPosition();
    t.setLocalPosition({local.x, local.y, posZ});
}

void RegionGenerator::Start() {
    GenerateMap();
    if (randomObstacle) {
        SpawnObstacles();
    }
}

void RegionGenerator::GenerateMap() {
    map = RegionMap(width, height, scale);
    offset = map.offset();
    FillMap();
    Rebuild();
}

void RegionGenerator::FillMap() {
    map.Fill();
}

void RegionGenerator::Cut(Vector3 point, float radius) {
    map.CutRound(centre(), point.xy(), radius);
    Rebuild();
}

void RegionGenerator::Cut(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    // The answer for every node goes to the log when it is on; when it is off the plain test
    // runs and the per-node lines cost nothing.
    const bool logNodes = engine::Debug::enabled();
    map.ClearWhere(centre(), [&](Vector2 node) {
        return logNodes ? RectangleContains(a, b, c, d, node)
                        : RegionMap::QuadrilateralContains(a, b, c, d, node);
    });
    engine::Debug::Log("切掉长方形");
    Rebuild();
}

bool RegionGenerator::RectangleContains(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2 p) {
    const bool inside = RegionMap::QuadrilateralContains(a, b, c, d, p);
    engine::Debug::Log(inside ? "P点在四边形区域内部" : "P点在四边形区域外部");
    return inside;
}

void RegionGenerator::SpawnObstacles() {
    engine::Random::InitState(ObstacleSeed(transform().position().y, TemplateLevel()));
    if (obstacleSets.empty()) {
        return;  // nothing to choose from
    }
    const int index = engine::Random::Range(0, static_cast<int>(obstacleSets.size()));
    const engine::GameObject* set = obstacleSets[index].get();
    if (!set) {
        return;
    }
    engine::Instantiate(*set, transform().position(), engine::Quaternion::identity(), &transform());
}

int RegionGenerator::ObstacleSeed(float worldY, int level) {
    // Wraps round like the engine's unchecked int addition instead of overflowing.
    const std::uint32_t sum =
        static_cast<std::uint32_t>(TruncateLikeEngine(worldY)) + static_cast<std::uint32_t>(level);
    return static_cast<int>(sum);
}

int RegionGenerator::TemplateLevel() {
    return levelSource_ ? levelSource_() : 0;
}

Vector2 RegionGenerator::centre() const {
    return transform().position().xy();
}

void RegionGenerator::Rebuild() {
    meshGenerator.SetWallHeight(wallHeight);
    meshGenerator.GenerateMesh(map.values(), map.width(), map.height(), map.scale());
    SendPathsToCollider();
}

// The collider copies each path into storage it keeps, and rebuilds its physics shape only
// when the world next needs it, keeping the pieces of outline that did not change.
void RegionGenerator::SendPathsToCollider() {
    engine::PolygonCollider2D* collider = wallCollider.get();
    if (!collider) {
        return;
    }
    const int paths = meshGenerator.pathCount();
    collider->setPathCount(paths);
    for (int i = 0; i < paths; ++i) {
        collider->SetPath(i, meshGenerator.path(i));
    }
}
