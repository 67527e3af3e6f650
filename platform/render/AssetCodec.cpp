/*
 * Reduces the JSON forms of an asset reference to a plain key string. An empty result means null
 * and nothing else, since an empty string in the data is reported as an error.
 */
#include "platform/render/AssetCodec.h"

namespace engine::detail {

std::string AssetKeyOf(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
        return {};
    }
    const nlohmann::json* key = &j;
    if (j.is_object()) {
        if (!j.contains("asset") || j.size() != 1) {
            ctx.Fail("expected an asset key \"Name\" or {\"asset\": \"Name\"}");
        }
        key = &j.at("asset");
    }
    if (!key->is_string() || key->get<std::string>().empty()) {
        ctx.Fail("expected an asset key \"Name\" or {\"asset\": \"Name\"}");
    }
    return key->get<std::string>();
}

}  // namespace engine::detail
