#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFile() {
    return fs::temp_directory_path() / ("prefs-bench-" + std::to_string(::getpid())) /
           "prefs.sqlite";
}

// Every change is committed before it returns; this is what one costs on this disk.
void BM_DurableSetInt(benchmark::State& state) {
    const fs::path file = BenchFile();
    {
        const auto store = engine::PreferenceStore::Open(file);
        std::int32_t value = 0;
        for (auto _ : state) {
            store->SetInt("SavedGemNum", ++value);
        }
    }
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_DurableSetInt);

// Reads come from memory, so the per-frame reads of the game stay cheap.
void BM_GetInt(benchmark::State& state) {
    const auto store = engine::PreferenceStore::InMemory({{"SavedGemNum", 120}});
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt("SavedGemNum"));
    }
}
BENCHMARK(BM_GetInt);

void BM_OpenWithHundredKeys(benchmark::State& state) {
    const fs::path file = BenchFile();
    {
        const auto store = engine::PreferenceStore::Open(file);
        for (int i = 0; i < 100; ++i) {
            store->SetString("Building_" + std::to_string(i) + "minNeedCountdowmTimer", "120");
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::PreferenceStore::Open(file));
    }
    fs::remove_all(file.parent_path());
}
BENCHMARK(BM_OpenWithHundredKeys);

}  // namespace
