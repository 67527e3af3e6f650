/*
 * Recolours the mesh on each enabling and reads the colour set from JSON. The optional list
 * separates "not set" from "set but empty", and the two lead to different results.
 */
#include "core/RandomColor.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

void RandomColor::OnEnable() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        return;
    }
    engine::Color color(0.0f, 0.0f, 0.0f, 1.0f);
    if (const auto& colors = ballColor.colors) {
        if (colors->empty()) {
            return;  // nothing to pick from
        }
        // The upper bound is exclusive, so the index stays within the list; the empty case has
        // already returned.
        color = (*colors)[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(colors->size())))];
    }
    renderer->material()->setColor(color);
}

void engine::FieldCodec<RandomColor::ColorSet>::Read(const nlohmann::json& j,
                                                     RandomColor::ColorSet& out, LoadContext& ctx) {
    // Cleared first, so null or a missing list also removes a set held from before.
    out.colors.reset();
    if (j.is_null()) {
        return;
    }
    if (!j.is_object()) {
        ctx.Fail("expected a colour set {\"colors\": [...]}");
    }
    const auto it = j.find("colors");
    if (it == j.end() || it->is_null()) {
        return;
    }
    // Created before reading, so "colors": [] gives an empty set, which leaves the mesh unchanged,
    // not the unset state that turns it black.
    out.colors.emplace();
    FieldCodec<std::vector<Color>>::Read(*it, *out.colors, ctx);
}
