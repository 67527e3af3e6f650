/*
 * Draws gem amounts from a pool without repeats, and reads the pool's entries from JSON. The
 * `isUsed` mark in each entry is the only record of a draw, so a pool gives out each entry once
 * until its marks are cleared.
 */
#include "levels/ui/GemRewardCount.h"

#include <algorithm>

#include "platform/engine/Random.h"

int DrawGemRewardCount(std::vector<GemRewardCount>& pool) {
    const auto left = std::count_if(pool.begin(), pool.end(),
                                    [](const GemRewardCount& entry) { return !entry.isUsed; });
    if (left == 0) {
        return 0;
    }
    // The n-th undrawn entry: the same odds as drawing any index until an undrawn one comes up,
    // but bounded.
    int n = engine::Random::Range(0, static_cast<int>(left));
    // A drawn entry fails the first test, so it does not lower `n`. With 20 (drawn), 30, 50 and n
    // = 1, the 20 is passed over, 30 lowers n to 0, and 50 is drawn.
    for (GemRewardCount& entry : pool) {
        if (!entry.isUsed && n-- == 0) {
            entry.isUsed = true;
            return entry.gemRewardNum;
        }
    }
    return 0;
}

void engine::FieldCodec<GemRewardCount>::Read(const nlohmann::json& j, GemRewardCount& out,
                                              LoadContext& ctx) {
    // Starting from defaults means a key left out gives 0 or false, not what `out` held before.
    out = GemRewardCount{};
    // 20 passes here, but 20.0 is a floating-point number in JSON and is rejected below.
    if (j.is_number_integer()) {
        FieldCodec<int>::Read(j, out.gemRewardNum, ctx);
        return;
    }
    if (!j.is_object()) {
        ctx.Fail("expected a gem amount {\"gemRewardNum\", \"isUsed\"} or a whole number");
    }
    if (j.contains("gemRewardNum")) {
        FieldCodec<int>::Read(j.at("gemRewardNum"), out.gemRewardNum, ctx);
    }
    if (j.contains("isUsed")) {
        FieldCodec<bool>::Read(j.at("isUsed"), out.isUsed, ctx);
    }
}
