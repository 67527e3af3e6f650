// Cost of one frame of the loop when nothing happens in it: what every frame pays before any
// game code runs. A bare runtime; one with the platform services that hook into the frame
// (input, UI events, physics, tasks, tweens, audio); and a few hundred components whose frame
// callbacks do nothing, with and without overriding them.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/async/TaskScheduler.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UIService.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// Overrides every per-frame callback with an empty body, so each one is really called.
class EmptyBehaviour : public Component {
  public:
    void Update() override {}
    void LateUpdate() override {}
    void FixedUpdate() override {}
};

// Overrides no per-frame callback (most colliders, renderers and widgets).
class PlainComponent : public Component {};

void RunFrames(benchmark::State& state, Runtime& runtime) {
    runtime.Step(kFrame);  // the start pass of the components
    for (auto _ : state) {
        runtime.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_IdleFrame(benchmark::State& state) {
    Runtime runtime;
    RunFrames(state, runtime);
}
BENCHMARK(BM_IdleFrame);

void BM_IdleFrameWithServices(benchmark::State& state) {
    Runtime runtime;
    runtime.Service<UIService>();  // brings the input service
    runtime.Service<PhysicsWorld2D>();
    runtime.Service<TaskScheduler>();
    runtime.Service<TweenService>();
    runtime.Service<AudioOutput>();
    RunFrames(state, runtime);
}
BENCHMARK(BM_IdleFrameWithServices);

template <class C>
void BM_FrameWithComponents(benchmark::State& state) {
    Debug::SetEnabled(false);
    Runtime runtime;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject::Create("object")->AddComponent<C>();
    }
    RunFrames(state, runtime);
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithComponents<EmptyBehaviour>)->Arg(300);
BENCHMARK(BM_FrameWithComponents<PlainComponent>)->Arg(300);

}  // namespace
