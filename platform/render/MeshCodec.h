#pragma once
// Mesh references in editor fields, by key of the asset table (meshes are registered by code or
// come from a loader installed for them; there is no mesh data file format here).
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/render/AssetCodec.h"

namespace engine {

class Mesh;

template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<Mesh>& out, LoadContext& ctx) {
        out.reset();
        const std::string key = detail::AssetKeyOf(j, ctx);
        if (key.empty()) {
            return;
        }
        out = AssetTable::Current().Find<Mesh>(key);
        if (!out) {
            ctx.Fail("no mesh named '" + key + "'");
        }
    }
};

}  // namespace engine
