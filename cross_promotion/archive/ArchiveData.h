#pragma once
// The module's stored record ("archive_data"): compact JSON with the members in this order.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Json.h"

namespace CrossPromotion::Archive {

struct ArchiveData {
    std::int64_t archiveTime = 0;  // Unix seconds (UTC) of the record's creation or last reset
    std::vector<std::string> dailyAlreadyPromotionList;
    std::string userName;
    std::string userPhone;
    std::string userNation;
    std::string userEmail;
    std::string userAddress;

    // Missing members read as 0, an empty list or empty text; JsonParseError for text that
    // is not JSON.
    static ArchiveData FromJson(std::string_view text);
    std::string ToJson() const;
};

}  // namespace CrossPromotion::Archive
