#pragma once
// The analytics events of the running level, in one place: named events go to the social SDK
// and to the second analytics SDK alike, ad events carry the game's own network label "Tivra".
#include <string>

#include "platform/sdk/AnalyticsEvent.h"

class LevelAnalytics {
  public:
    LevelAnalytics() = delete;

    // The same named event to the social SDK and to the second analytics SDK.
    static void SendNamed(const std::string& name);
    // An ad event of the game's own placements.
    static void SendAd(engine::AnalyticsAdAction action, engine::AnalyticsAdType type,
                       const std::string& placement);
    static void SendProgression(engine::AnalyticsProgressionStatus status, const std::string& name);
    // The saved level number ("SavedLevelNum", 1 when none is stored).
    static int SavedLevelNum();
};
