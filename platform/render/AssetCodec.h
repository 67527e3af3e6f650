#pragma once
// Editor fields that name a shared asset by key: "Ball Red", {"asset": "Ball Red"}, or null for
// none. A key that names nothing is bad content and fails the load with the file, object and
// field in the message.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/LoadContext.h"
#include "platform/render/AssetTable.h"

namespace engine {

namespace detail {
// The key of an asset reference, or empty for null.
std::string AssetKeyOf(const nlohmann::json& j, LoadContext& ctx);
}  // namespace detail

// Reads a data-asset reference of kind T (`kind` names it in messages, `folder` is its resource
// folder).
template <class T>
void ReadAssetReference(const nlohmann::json& j, std::shared_ptr<T>& out, LoadContext& ctx,
                        const char* kind, const char* folder) {
    out.reset();
    const std::string key = detail::AssetKeyOf(j, ctx);
    if (key.empty()) {
        return;
    }
    out = AssetTable::Current().Load<T>(key, folder);
    if (!out) {
        ctx.Fail(std::string("no ") + kind + " named '" + key + "'");
    }
}

}  // namespace engine
