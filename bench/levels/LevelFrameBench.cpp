// The cost of playing a level: one frame of the level scene at its busiest, and a whole
// headless replay of level 1 from the scene opening to the result panel.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/CoreTypes.h"
#include "core/TagIDs.h"
#include "levels/Ball.h"
#include "levels/LevelTypes.h"
#include "levels/MyLevelManager.h"
#include "levels/terrain/Cutter.h"
#include "levels/terrain/LevelManager.h"
#include "park/ParkTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneSystem.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/input/InputService.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped level scene on a fresh engine and an empty store, opened at `level`.
class LevelScene {
  public:
    explicit LevelScene(int level) {
        static const bool registered = [] {
            RegisterPlatformTypes();
            RegisterCoreTypes();
            RegisterLevelTypes();
            RegisterParkTypes();  // the home screen's park entry and the result panel's guide
            return true;
        }();
        (void)registered;
        engine::RuntimeOptions options;
        options.assetsDir = GAME_ASSETS_DIR;
        options.preferences = engine::PreferenceStore::InMemory();
        runtime_ = std::make_unique<engine::Runtime>(options);
        engine::Debug::SetEnabled(false);  // as in a release build: the log costs nothing
        engine::Screen::SetSize(750, 1334);
        runtime_->scenes().LoadBuildSettings();
        engine::PlayerPrefs::SetInt(TagIDs::SavedLevelNum, level);
        runtime_->scenes().OpenNow("MyMainScene");
        runtime_->RunFrames(2, kFrame);
    }
    engine::Runtime& runtime() { return *runtime_; }

  private:
    std::unique_ptr<engine::Runtime> runtime_;
};

engine::Vector2 ScreenOf(engine::Vector3 world) {
    return engine::Camera::main()->WorldToScreenPoint(world).xy();
}

// Level 4 (three regions stacked 5 apart) with 300 active balls rolling over its sand, and the
// finger held on the middle region. The band around the finger is widened to hold all three
// regions, so every frame cuts and rebuilds three regions: the heaviest carving a frame sees.
class BusyLevel {
  public:
    static constexpr int kBalls = 300;

    BusyLevel() : scene_(4) {
        engine::Random::InitState(4);
        LevelManager::Instance()->_detectionRadius = 5.5f;
        const engine::GameObject* prototype = engine::FindWithTag("Ball");
        engine::Transform* parent = prototype->transform().parent();
        for (int i = 0; i < kBalls; ++i) {
            engine::GameObject* ball = engine::Instantiate(*prototype, parent);
            ball->transform().setPosition(
                {engine::Random::Range(-4.0f, 4.0f), engine::Random::Range(-4.0f, 11.0f), 0.0f});
            ball->GetComponent<Ball>()->SetIsActive(true);
        }
        scene_.runtime().RunFrames(1, kFrame);
        engine::InputService::Current().PointerDown(ScreenOf({0.0f, 3.0f, 0.0f}));
        scene_.runtime().RunFrames(2, kFrame);
    }
    // Whether the frame measures what it says: the finger cutting three regions, the balls
    // all in play.
    bool Busy() const {
        const LevelManager* terrain = LevelManager::Instance();
        const Cutter* cutter = terrain ? terrain->player.get() : nullptr;
        return cutter && cutter->isMoving && terrain->activeRegions.size() == 3 &&
               engine::FindObjectsOfType<Ball>().size() >= kBalls;
    }
    void Frame(int i) {
        // A finger that keeps moving a little, as a held finger does.
        engine::InputService::Current().PointerMove(
            ScreenOf({0.5f * static_cast<float>(i % 8) - 2.0f, 3.0f, 0.0f}));
        scene_.runtime().Step(kFrame);
    }

  private:
    LevelScene scene_;
};

void BM_LevelFrameWithThreeRegionsAndThreeHundredBalls(benchmark::State& state) {
    auto level = std::make_unique<BusyLevel>();
    if (!level->Busy()) {
        state.SkipWithError("the finger does not cut three regions among 300 balls");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        level->Frame(frame++);
        // Half a second later the balls have rolled on and much sand is gone: start afresh,
        // outside the timing, so every measured frame is as busy.
        if (frame % 30 == 0) {
            state.PauseTiming();
            level.reset();
            level = std::make_unique<BusyLevel>();
            state.ResumeTiming();
        }
    }
    state.counters["frame_budget_share"] = benchmark::Counter(
        kFrame, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelFrameWithThreeRegionsAndThreeHundredBalls)->Unit(benchmark::kMillisecond);

void BM_LevelOneReplayToTheResultPanel(benchmark::State& state) {
    const engine::TouchScript script =
        engine::TouchScript::Load(std::string(GAME_ASSETS_DIR) + "/touch/level01.json");
    double gameSeconds = 0.0;
    for (auto _ : state) {
        LevelScene scene(1);
        engine::TouchScriptPlayer finger(script);
        finger.Play();
        const engine::GameObject* panel = nullptr;
        int frames = 0;
        while (!(panel && panel->activeInHierarchy()) && frames < 60 * 30) {
            scene.runtime().Step(kFrame);
            ++frames;
            panel = engine::Find("Canvas/SuccessPanel");
        }
        if (!panel || !panel->activeInHierarchy()) {
            state.SkipWithError("level 1 never reached its result panel");
            return;
        }
        gameSeconds = frames * kFrame;
    }
    state.counters["game_seconds"] = gameSeconds;
    // Game seconds played per second of the machine's time: the multiple of real time.
    state.counters["x_real_time"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LevelOneReplayToTheResultPanel)->Unit(benchmark::kMillisecond);

}  // namespace
