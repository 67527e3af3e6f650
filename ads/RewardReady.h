#pragma once
// Keeps the rewarded-ad button on its object clickable only while a rewarded ad is ready:
// disabled from the start, then set from BaseAdsManager::INSTANCE every 91 frames.
#include <cstdint>
#include <string_view>

#include "ads/BaseAdsManager.h"
#include "platform/engine/Component.h"

class RewardReady : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "RewardReady";
    static constexpr std::int32_t kPollFrames = 90;

    std::int32_t count = 0;  // frames since the last poll
    BaseAdsManager::RewardType type = BaseAdsManager::RewardType::Null;  // editor value, unread

    void Start() override;
    void Update() override;
};
