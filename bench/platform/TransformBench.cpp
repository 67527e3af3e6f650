// Cost of one world-pose query on the leaf of a chain of transforms, by chain depth: what a
// component pays each time it asks where it is. Depth 1 is a root object; the park's visitors
// and the level's balls sit a few levels down, UI widgets deeper.
#include <benchmark/benchmark.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace {

using namespace engine;

// A chain `depth` objects long, each turned and scaled a little, so no query can take a
// shortcut through identity rotations or unit scales. Returns the leaf's transform.
const Transform& Chain(int depth) {
    GameObject* parent = nullptr;
    for (int level = 0; level < depth; ++level) {
        GameObject* object = GameObject::Create("level");
        Transform& t = object->transform();
        if (parent) {
            object->SetParent(parent, false);
        }
        t.setLocalPosition({1.0f, 0.5f * level, -0.25f});
        t.setLocalEulerAngles({10.0f + level, 20.0f, 5.0f * level});
        t.setLocalScale({1.01f, 0.99f, 1.02f});
        parent = object;
    }
    return parent->transform();
}

template <class Query>
void RunQuery(benchmark::State& state, Query query) {
    Runtime runtime;
    const Transform& leaf = Chain(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(query(leaf));
    }
    state.counters["depth"] = static_cast<double>(state.range(0));
}

void BM_Position(benchmark::State& state) {
    RunQuery(state, [](const Transform& t) { return t.position(); });
}
void BM_Rotation(benchmark::State& state) {
    RunQuery(state, [](const Transform& t) { return t.rotation(); });
}
void BM_LossyScale(benchmark::State& state) {
    RunQuery(state, [](const Transform& t) { return t.lossyScale(); });
}
void BM_TransformPoint(benchmark::State& state) {
    RunQuery(state, [](const Transform& t) { return t.TransformPoint({1.0f, 2.0f, 3.0f}); });
}

BENCHMARK(BM_Position)->Arg(1)->Arg(4)->Arg(16)->Arg(64);
BENCHMARK(BM_Rotation)->Arg(1)->Arg(4)->Arg(16)->Arg(64);
BENCHMARK(BM_LossyScale)->Arg(1)->Arg(4)->Arg(16)->Arg(64);
BENCHMARK(BM_TransformPoint)->Arg(1)->Arg(4)->Arg(16)->Arg(64);

}  // namespace
