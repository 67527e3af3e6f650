// Cost of the tween phase of one frame: many tweens advancing at once, as when a screen full
// of coins, labels and pulsing buttons animates.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenManagerScope.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

struct Mover : Object {
    Vector3 position;
};

void BM_UpdateFloatTweens(benchmark::State& state) {
    TweenManager manager;
    TweenManagerScope scope(manager);
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    for (float& v : values) {
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateFloatTweens)->Arg(1000);

// With targets, so every step also checks that the object is still alive.
void BM_UpdateTargetedVectorTweens(benchmark::State& state) {
    TweenManager manager;
    TweenManagerScope scope(manager);
    std::deque<Mover> movers(static_cast<std::size_t>(state.range(0)));
    for (Mover& m : movers) {
        Tweens::To([&m] { return m.position; }, [&m](Vector3 p) { m.position = p; },
                   Vector3{1, 2, 3}, 1.0f)
            .SetEase(Ease::OutBack)
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(m);
    }
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(movers.front().position);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateTargetedVectorTweens)->Arg(1000);

// The coin flight: a scale and a path move inserted together, looping.
void BM_UpdateSequences(benchmark::State& state) {
    TweenManager manager;
    TweenManagerScope scope(manager);
    std::deque<Mover> coins(static_cast<std::size_t>(state.range(0)));
    for (Mover& c : coins) {
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::To([&c] { return c.position.x; }, [&c](float x) { c.position.x = x; },
                            2.0f, 0.1f))
            .Insert(0.0f,
                    Tweens::ToPath([&c] { return c.position; }, [&c](Vector3 p) { c.position = p; },
                                   {{1, 10, 1}, {2, 0, 2}}, 0.5f))
            .AppendCallback([] {})
            .SetLoops(-1);
    }
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(coins.front().position);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateSequences)->Arg(1000);

// Short tweens created and finished every frame, as the ball shop's flights do.
void BM_CreateAndFinishTweens(benchmark::State& state) {
    TweenManager manager;
    TweenManagerScope scope(manager);
    float v = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, kFrame * 0.5f);
        }
        manager.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateAndFinishTweens)->Arg(100);

}  // namespace
