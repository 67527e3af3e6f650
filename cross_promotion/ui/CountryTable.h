#pragma once
// The ISO 3166-1 alpha-2 regions with the names they go by: the English name and the name each
// culture of the region gives it in its own language ("TH": "Thailand", "ไทย"). Shipped as the
// data asset "Config/CountryTable", made from Debian's iso-codes and locales packages by
// scripts/make-country-table.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/ScriptableObject.h"

namespace CrossPromotion::UI {

class CountryTable : public engine::ScriptableObject {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.CountryTable";
    static constexpr std::string_view kResourcePath = "Config/CountryTable";

    struct Region {
        std::string code;                // two upper-case ASCII letters
        std::string englishName;         // the name shown in English
        std::vector<std::string> names;  // every name it matches: English and native ones
    };

    std::vector<Region> regions;

    // The run's shipped table; none (logged) when the asset is missing.
    static std::shared_ptr<CountryTable> Shipped();

    // The code of the region whose code or one of whose names equals `value`, ignoring case.
    std::optional<std::string> CodeOf(std::string_view value) const;
};

}  // namespace CrossPromotion::UI

template <>
struct engine::FieldCodec<CrossPromotion::UI::CountryTable::Region> {
    static void Read(const nlohmann::json& j, CrossPromotion::UI::CountryTable::Region& out,
                     LoadContext& ctx);
};
