#pragma once
// Reports level progress and ad revenue to the Ravo tracking SDK (com.nuvex.track.TrackUtils,
// reached through the Java bridge). Every report carries the game's package name and the
// device's Google advertising id, which the manager looks up once, through Google Play
// services, when it starts; reports made before the lookup has ended are dropped. Java
// failures are logged and never reach the caller.
//
// A scene object named "RavoGameAnalyticsManager", or one created on first use; either way it
// survives scene loads, and a second one removes itself. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "ads/analytics/RavoAnalyticsTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/java/JavaObject.h"
#include "platform/sdk/MediationTypes.h"

namespace RavoTivra::Analytics {

class RavoGameAnalyticsManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "RavoGameAnalyticsManager";
    // The id sent when the device's own id cannot be had.
    static constexpr std::string_view kZeroAdvertisingId = "00000000-0000-0000-0000-000000000000";

    // The live manager, or a new one; none while the engine shuts down.
    static RavoGameAnalyticsManager* Instance();

    std::string packageName = "com.brindlewick.game";
    bool enableDebugLogs = true;
    bool isInitialized = false;  // the advertising-id lookup has ended
    std::string cachedGAID;

    void Awake() override;

    // The level number (the saved level) in decimal.
    void TrackGameLevelStart(int level);
    void TrackGameLevelSuccessful(int level);
    void TrackGameLevelFailed(int level);
    // A mediation impression's revenue, as whole USD by the record's precision ("exact",
    // "undefined" and "publisher_defined" truncate, "estimated" is divided by 1000 first, any
    // other precision gives 0), reported as a Max revenue of the given format.
    void ReportApplovinRevenue(const engine::MediationAdInfo& value, AdFormat adFormat);
    void TrackAdExposeRevenue(AdSDK adSdk, AdFormat adFormat, const std::string& adPlacement,
                              std::int32_t revenue, Currency currency);

    static std::int32_t WholeRevenue(const engine::MediationAdInfo& value);

  private:
    struct LevelReport;

    void Initialize();
    engine::Routine InitializeAdvertisingId();
    void GetGAID();
    bool TryGetGoogleAdvertisingId();
    bool PlayServicesAvailable(const engine::java::JavaObject& activity);
    void TrackLevel(const LevelReport& report, int level);
    void LogInfo(std::string_view message) const;
    static void LogError(std::string_view message);
};

}  // namespace RavoTivra::Analytics
