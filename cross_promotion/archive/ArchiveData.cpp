/*
 * Converts the archive record to and from JSON text. Both directions spell out the member names,
 * so a name changed in only one of them would make the stored value read back as missing.
 */
#include "cross_promotion/archive/ArchiveData.h"

namespace CrossPromotion::Archive {

ArchiveData ArchiveData::FromJson(std::string_view text) {
    const engine::JsonNode node = engine::Json::Parse(text);
    // Text such as "[1]" is valid JSON but has no named members, so it is refused here instead of
    // being read as an empty record.
    if (!node.is_object()) {
        throw engine::JsonParseError("the archive is not a JSON object");
    }
    // Filled locally, so an exception part of the way through leaves the caller without a
    // half-read record.
    ArchiveData data;
    data.archiveTime = engine::Json::GetInt64(node, "archiveTime");
    for (const engine::JsonNode& item : engine::Json::GetArray(node, "dailyAlreadyPromotionList")) {
        data.dailyAlreadyPromotionList.push_back(engine::Json::AsString(item));
    }
    data.userName = engine::Json::GetString(node, "userName");
    data.userPhone = engine::Json::GetString(node, "userPhone");
    data.userNation = engine::Json::GetString(node, "userNation");
    data.userEmail = engine::Json::GetString(node, "userEmail");
    data.userAddress = engine::Json::GetString(node, "userAddress");
    return data;
}

std::string ArchiveData::ToJson() const {
    engine::JsonNode node = engine::JsonNode::object();
    node["archiveTime"] = archiveTime;
    node["dailyAlreadyPromotionList"] = dailyAlreadyPromotionList;
    node["userName"] = userName;
    node["userPhone"] = userPhone;
    node["userNation"] = userNation;
    node["userEmail"] = userEmail;
    node["userAddress"] = userAddress;
    return engine::Json::Write(node);
}

}  // namespace CrossPromotion::Archive
