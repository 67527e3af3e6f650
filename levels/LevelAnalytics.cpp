/*
 * Forwards level events to the SDK singletons and keeps no state of its own.
 */
#include "levels/LevelAnalytics.h"

#include "core/TagIDs.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/EventAnalyticsSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"

namespace {
constexpr const char* kGameAdSdkName = "Tivra";
}

// One call reaches both services, so logging the same name directly as well would count it twice.
void LevelAnalytics::SendNamed(const std::string& name) {
    engine::SocialSdk::Instance().LogAppEvent(name);
    engine::EventAnalyticsSdk::Instance().LogEvent(name);
}

void LevelAnalytics::SendAd(engine::AnalyticsAdAction action, engine::AnalyticsAdType type,
                            const std::string& placement) {
    engine::GameAnalyticsSdk::Instance().NewAdEvent(action, type, kGameAdSdkName, placement);
}

void LevelAnalytics::SendProgression(engine::AnalyticsProgressionStatus status,
                                     const std::string& name) {
    engine::GameAnalyticsSdk::Instance().NewProgressionEvent(status, name);
}

// Reads storage on every call; keep the result when several reports must agree on one number, as
// LevelBehaviour::Awake does.
int LevelAnalytics::SavedLevelNum() {
    return engine::PlayerPrefs::GetInt(TagIDs::SavedLevelNum, 1);
}
