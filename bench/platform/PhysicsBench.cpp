// Terrain collider rebuilds and stepping a pile of balls, as a carved level does every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace engine;

namespace {

using Path = std::vector<Vector2>;
constexpr float kGrid = 0.25f;

enum class Notch { None, Below, Top };

// Sand 14 wide and 6 high traced on the grid (160 points) with a notch of depth `depth` at
// x = 4, carved into its underside or its top, plus two square holes of 20 points each: 200
// points in three paths.
std::vector<Path> Terrain(Notch where, float depth) {
    Path outer;
    for (int i = 0; i < 56; ++i) {
        const float x = -7.0f + kGrid * i;
        const bool inNotch = where == Notch::Below && x > 3.9f && x < 4.6f;
        outer.push_back({x, inNotch ? -3.0f + depth : -3.0f});
    }
    for (int i = 0; i < 24; ++i) {
        outer.push_back({7.0f, -3.0f + kGrid * i});
    }
    for (int i = 0; i < 56; ++i) {
        const float x = 7.0f - kGrid * i;
        const bool inNotch = where == Notch::Top && x > 3.9f && x < 4.6f;
        outer.push_back({x, inNotch ? 3.0f - depth : 3.0f});
    }
    for (int i = 0; i < 24; ++i) {
        outer.push_back({-7.0f, 3.0f - kGrid * i});
    }
    std::vector<Path> paths{outer};
    for (float cx : {-3.0f, 1.0f}) {
        Path hole;
        const float h = 0.625f;
        for (int side = 0; side < 4; ++side) {
            for (int k = 0; k < 5; ++k) {
                const float t = -h + 2 * h * k / 5.0f;
                const Vector2 p[4] = {{t, -h}, {h, t}, {-t, h}, {-h, -t}};
                hole.push_back({cx + p[side].x, -1.0f + p[side].y});
            }
        }
        paths.push_back(hole);
    }
    return paths;
}

void SetPaths(PolygonCollider2D& polygon, const std::vector<Path>& paths) {
    polygon.setPathCount(static_cast<int>(paths.size()));
    for (int i = 0; i < static_cast<int>(paths.size()); ++i) {
        polygon.SetPath(i, paths[i]);
    }
}

struct Scene {
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    PolygonCollider2D* terrain = nullptr;

    Scene() {
        terrain = GameObject::Create("terrain")->AddComponent<PolygonCollider2D>();
        SetPaths(*terrain, Terrain(Notch::None, 0.0f));
        PhysicsWorld2D::Current().Flush();
    }

    void AddBalls(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* ball = GameObject::Create("ball");
            ball->transform().setPosition({-6.5f + 0.34f * static_cast<float>(i % 38),
                                           3.3f + 0.34f * static_cast<float>(i / 38)});
            ball->AddComponent<Rigidbody2D>();
            ball->AddComponent<CircleCollider2D>()->setRadius(0.15f);
        }
    }
};

// Replacing all paths and rebuilding the collider, then a step of the otherwise empty world
// (a rebuild is always followed by a step in a level). Arg 0: the same outline again (a cutter
// held still); 1: a notch that changes at every rebuild (carving); 2: every point moved.
void BM_ReplaceTerrainPaths(benchmark::State& state) {
    Scene scene;
    const Notch where = state.range(0) == 0 ? Notch::None : Notch::Top;
    const std::vector<Path> a = Terrain(where, 0.5f);
    std::vector<Path> b = Terrain(where, 1.0f);
    if (state.range(0) == 2) {
        b = a;
        for (Path& p : b) {
            for (Vector2& v : p) {
                v.y += 0.01f;
            }
        }
    }
    bool flip = false;
    for (auto _ : state) {
        SetPaths(*scene.terrain, flip ? b : a);
        PhysicsWorld2D::Current().Step(0.02f);
        flip = !flip;
    }
    state.counters["pieces"] = scene.terrain->chainPieceCount();
    state.counters["created"] = scene.terrain->lastChanges().created;
}
BENCHMARK(BM_ReplaceTerrainPaths)->Arg(0)->Arg(1)->Arg(2);

// One frame of 0.02 s (one fixed step, callbacks included) of 300 balls piled on the terrain.
// Arg 0: nothing else happens; 1: the terrain is carved before every step, away from the pile;
// 2: carved under the pile, which wakes the whole pile (its balls touch each other).
void BM_Step300RestingCircles(benchmark::State& state) {
    Scene scene;
    scene.AddBalls(300);
    scene.runtime->RunFrames(600, 0.02f);  // settle
    const Notch where = state.range(0) == 2 ? Notch::Top : Notch::Below;
    const std::vector<Path> a = Terrain(where, 0.5f), b = Terrain(where, 1.0f);
    bool flip = false;
    for (auto _ : state) {
        if (state.range(0) != 0) {
            SetPaths(*scene.terrain, flip ? b : a);
            flip = !flip;
        }
        scene.runtime->Step(0.02f);
    }
}
BENCHMARK(BM_Step300RestingCircles)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
