#pragma once
// One amount of the chest room's gem pool, and whether this visit has already drawn it. The
// marks are cleared at every visit; the amounts come from the room's editor list.
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/LoadContext.h"

struct GemRewardCount {
    int gemRewardNum = 0;  // gems
    bool isUsed = false;   // drawn in this visit
};

// Draws one entry not yet drawn, uniformly among those left, marks it drawn and returns its
// amount; returns 0 when every entry is drawn (a pool shorter than the picks).
int DrawGemRewardCount(std::vector<GemRewardCount>& pool);

// {"gemRewardNum": 20, "isUsed": false}, or just the amount: 20.
template <>
struct engine::FieldCodec<GemRewardCount> {
    static void Read(const nlohmann::json& j, GemRewardCount& out, LoadContext& ctx);
};
