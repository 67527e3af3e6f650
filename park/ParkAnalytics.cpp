/*
 * Forwards the park's events to the analytics SDKs: design events pass through unchanged, while a
 * finished rewarded ad is reported to both.
 */
#include "park/ParkAnalytics.h"

#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"

namespace {
constexpr const char* kGameAdSdkName = "Tivra";
constexpr const char* kParkRewardPlacement = "WatchADAddGem";
}  // namespace

void ParkAnalytics::SendDesign(const std::string& eventId) {
    engine::GameAnalyticsSdk::Instance().NewDesignEvent(eventId);
}

// Nothing here filters repeats, so call it once for each granted reward.
void ParkAnalytics::SendRewardedAdComplete() {
    engine::GameAnalyticsSdk::Instance().NewAdEvent(engine::AnalyticsAdAction::Show,
                                                    engine::AnalyticsAdType::RewardedVideo,
                                                    kGameAdSdkName, kParkRewardPlacement);
    engine::SocialSdk::Instance().LogAppEvent("Ad_complete");
}
