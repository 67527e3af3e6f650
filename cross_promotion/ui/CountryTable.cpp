/*
 * Resolves a country code or name to its two-letter code by a linear search over the loaded
 * regions, and reads each region from JSON. The codec checks the shape of a code while the asset
 * loads, because a lookup hands that code back unchanged.
 */
#include "cross_promotion/ui/CountryTable.h"

#include <cctype>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Strings.h"

namespace CrossPromotion::UI {

std::shared_ptr<CountryTable> CountryTable::Shipped() {
    auto table = engine::Resources::Load<CountryTable>(kResourcePath);
    if (!table) {
        engine::Debug::LogError("[CrossPromotion] 缺少国家地区表: " + std::string(kResourcePath));
    }
    return table;
}

// Regions are tried in table order, code before names, and the first match wins, so a name listed
// under two regions gives the earlier one. "th" returns "TH", the table's spelling.
std::optional<std::string> CountryTable::CodeOf(std::string_view value) const {
    for (const Region& region : regions) {
        if (engine::Strings::EqualsIgnoreCase(value, region.code)) {
            return region.code;
        }
        for (const std::string& name : region.names) {
            if (engine::Strings::EqualsIgnoreCase(value, name)) {
                return region.code;
            }
        }
    }
    return std::nullopt;
}

}  // namespace CrossPromotion::UI

void engine::FieldCodec<CrossPromotion::UI::CountryTable::Region>::Read(
    const nlohmann::json& j, CrossPromotion::UI::CountryTable::Region& out, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("code")) {
        ctx.Fail("expected a region {\"code\", \"englishName\", \"names\"}");
    }
    // Cleared first, so a region without the optional keys ends with empty fields instead of
    // values from an earlier read.
    out = {};
    FieldCodec<std::string>::Read(j.at("code"), out.code, ctx);
    // The length test runs first and guards both index reads.
    if (out.code.size() != 2 || !std::isupper(static_cast<unsigned char>(out.code[0])) ||
        !std::isupper(static_cast<unsigned char>(out.code[1]))) {
        ctx.Fail("region code '" + out.code + "' is not two upper-case letters");
    }
    if (j.contains("englishName")) {
        FieldCodec<std::string>::Read(j.at("englishName"), out.englishName, ctx);
    }
    if (j.contains("names")) {
        FieldCodec<std::vector<std::string>>::Read(j.at("names"), out.names, ctx);
    }
}
