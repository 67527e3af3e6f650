// The park's moving parts: one frame with 50 visitors walking path-found routes while the
// avatar walks, and a full scan of the park's path grid with a re-plan across it. A frame at
// 60 frames per second has 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/CoreTypes.h"
#include "core/MyEventCenter.h"
#include "levels/LevelTypes.h"
#include "park/ParkMotionTypes.h"
#include "park/ParkTypes.h"
#include "park/TouristAIBehaviour.h"
#include "park/TouristAIPool.h"
#include "platform/PlatformTypes.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/input/InputService.h"
#include "platform/navigation/PathAgent.h"
#include "platform/navigation/PathGrid.h"
#include "platform/physics/BoxCollider.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAttractions = 5;
constexpr int kVisitorsEach = 10;

// Five attractions round the park, each with a 6 × 6 footprint, far enough from the entrance
// (at the origin) that a visitor walks for 15 s or more.
std::string Attractions() {
    const float places[kAttractions][2] = {{-10, 45}, {10, 50}, {30, 40}, {45, 20}, {-12, 25}};
    std::string objects, footprints;
    for (int i = 0; i < kAttractions; ++i) {
        const std::string name = "Attraction" + std::to_string(i);
        const std::string x = std::to_string(places[i][0]);
        const std::string z = std::to_string(places[i][1]);
        objects += R"(, {"name": ")" + name + R"(", "position": [)" + x + ", 0, " + z +
                   R"(], "components": [{"type": "BuildingCtrl", "fields": {
                       "touristAITargetPos": {"path": ")" +
                   name + R"(/TouristAITargetPos"}}}],
                   "children": [{"name": "TouristAITargetPos", "position": [0, 0, -4]}]})";
        footprints +=
            std::string(i ? ", " : "") + R"({"name": "Area)" + std::to_string(i) +
            R"(", "position": [)" + x + ", 0.5, " + z +
            R"(], "components": [{"type": "BoxCollider", "fields": {"size": [6, 1, 6]}}]})";
    }
    return objects + R"(, {"name": "BuildingColliders", "children": [)" + footprints + "]}";
}

std::string ParkScene() {
    return R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"template": "Park/TouchManager"},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"},
                                          {"type": "GraphicRaycaster"}],
         "children": [{"template": "Park/JoyStickPanel"}]},
        {"template": "Park/Player", "set": [{"type": "PlayerMoveBehaviour", "fields": {
            "joyStickPanel": {"path": "Canvas/JoyStickPanel"}}}]},
        {"template": "Park/CameraManager", "set": [
            {"type": "CameraManager", "fields": {"playBase": {"path": "Player/PlayBase"},
                                                 "joyStickPanel": {"path": "Canvas/JoyStickPanel"}}},
            {"path": "CM vcam", "type": "VirtualCamera", "fields": {
                "follow": {"path": "Player/PlayBase"}, "lookAt": {"path": "Player/PlayBase"}}}]},
        {"name": "BuildingMananger", "components": [{"type": "BuildingMananger"}]},
        {"template": "Park/TouristAIManager", "set": [{"type": "TouristAIManager", "fields": {
            "touristAICountPreBuilding": )" +
           std::to_string(kVisitorsEach) + R"(}}]},
        {"template": "Park/TouristAIFXPool"},
        {"template": "Park/TouristAIPool", "set": [{"type": "TouristAIPool", "fields": {
            "objectsCount": )" +
           std::to_string(kAttractions * kVisitorsEach) + R"(}}]},
        {"template": "Park/AStarMananger", "set": [{"type": "AStarMananger", "fields": {
            "buildingColliders": {"path": "BuildingColliders"}}}]})" +
           Attractions() + "]}";
}

class Park {
  public:
    Park() {
        RegisterPlatformTypes();
        RegisterCoreTypes();
        RegisterLevelTypes();
        RegisterParkTypes();
        RegisterParkMotionTypes();
        MyEventCenter::ResetForTests();
        engine::RuntimeOptions options;
        options.assetsDir = GAME_ASSETS_DIR;
        runtime = std::make_unique<engine::Runtime>(options);
        // As in a release build: the visitors' pool lines would dominate the frame otherwise.
        engine::Debug::SetEnabled(false);
        engine::Screen::SetSize(750, 1334);
        for (int i = 0; i < kAttractions; ++i) {
            engine::PlayerPrefs::SetInt("Attraction" + std::to_string(i) + "IsUnlock", 1);
        }
        const nlohmann::json document = nlohmann::json::parse(ParkScene());
        runtime->scenes().RegisterScene(
            "Park", [document] { return engine::SceneLoader::LoadScene(document, "Park.json"); });
        runtime->scenes().OpenNow("Park");
    }
    ~Park() {
        runtime.reset();
        engine::Debug::SetEnabled(true);
        MyEventCenter::ResetForTests();
    }

    int WalkingVisitors() const {
        int walking = 0;
        for (const auto& child : TouristAIPool::Instance()->gameObject().children()) {
            const auto* v = child->GetComponent<TouristAIBehaviour>();
            if (v && child->activeSelf() &&
                (v->touristAIState == TouristAIState::MoveToTargetBuilding ||
                 v->touristAIState == TouristAIState::MoveToExit)) {
                ++walking;
            }
        }
        return walking;
    }

    std::unique_ptr<engine::Runtime> runtime;
};

// Every visitor is out (one per second per attraction from 2 s on) and walking, the avatar
// is walked by a held joystick; each iteration is one 1/60 s frame.
void BM_ParkFrameFiftyVisitorsAndTheAvatar(benchmark::State& state) {
    Park park;
    // Slow walkers: the first ones reach their attraction only after the measured frames.
    for (const auto& child : TouristAIPool::Instance()->gameObject().children()) {
        if (const auto* visitor = child->GetComponent<TouristAIBehaviour>()) {
            visitor->agent->speed = 1.0f;
        }
    }
    auto& input = engine::InputService::Current();
    input.PointerDown({375, 400});
    park.runtime->RunFrames(1, kFrame);
    input.PointerMove({420, 520});
    park.runtime->RunFor(static_cast<float>(kVisitorsEach) + 2.0f, kFrame);
    state.counters["walkingFirst"] = park.WalkingVisitors();
    for (auto _ : state) {
        park.runtime->Step(kFrame);
    }
    state.counters["walkingLast"] = park.WalkingVisitors();
}
// A fixed run of 10 s of frames, while all 50 are still on their way in.
BENCHMARK(BM_ParkFrameFiftyVisitorsAndTheAvatar)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The park's grid (140 × 140 cells of 0.5) scanned with its five footprints, then a path from
// the entrance to the exit across it.
void BM_PathGridScanAndReplan(benchmark::State& state) {
    Park park;
    engine::GameObject* areas = engine::GameObject::Create("Areas");
    for (int i = 0; i < kAttractions; ++i) {
        engine::GameObject* area = engine::GameObject::Create("Area");
        area->SetParent(areas);
        area->transform().setPosition({-10.0f + 12.0f * i, 0.5f, 10.0f + 9.0f * i});
        area->AddComponent<engine::BoxCollider>()->setSize({6, 1, 6});
    }
    auto* grid = engine::FindObjectOfType<engine::PathGrid>();
    std::size_t waypoints = 0;
    int expanded = 0;
    for (auto _ : state) {
        grid->Scan();
        const auto path = grid->FindPath({0, 0, 0}, {43.5f, 0, 63.5f});
        waypoints = path.waypoints.size();
        expanded = path.expanded;
        benchmark::DoNotOptimize(path);
    }
    state.counters["waypoints"] = static_cast<double>(waypoints);
    state.counters["expanded"] = expanded;
    state.counters["blocked"] = grid->grid().BlockedCount();
}
BENCHMARK(BM_PathGridScanAndReplan)->Unit(benchmark::kMicrosecond);

// The re-plan alone: a visitor sent across the scanned park.
void BM_PathReplanAcrossThePark(benchmark::State& state) {
    Park park;
    auto* grid = engine::FindObjectOfType<engine::PathGrid>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid->FindPath({0, 0, 0}, {43.5f, 0, 63.5f}));
    }
}
BENCHMARK(BM_PathReplanAcrossThePark)->Unit(benchmark::kMicrosecond);

}  // namespace
