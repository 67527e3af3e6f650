#pragma once
// The analytics service as the game sees it: start-up, progression, design and ad events,
// remote configuration with its A/B test, one custom dimension and the subscription to the
// mediation SDK's impression revenue. This stand-in records every call in arrival order, with
// its game time, and lets a test script the service's side: the remote values, the A/B
// assignment, when and on which thread the remote configuration arrives, and a failing remote
// read.
//
// Process-wide, like the service itself; every member is lock-protected and may be called from
// any thread (the ad SDKs report from their own threads). Listeners run outside the lock, on the
// thread that fires the event, so they may call back into the service. Call Reset() between
// tests so that nothing scripted or recorded leaks into the next one.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/engine/Event.h"
#include "platform/sdk/AnalyticsEvent.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/sdk/SdkCallbackDispatcher.h"

namespace engine {

class GameAnalyticsSdk {
  public:
    using Listener = Delegate<void()>;

    static GameAnalyticsSdk& Instance();

    // ---- what the game calls ----

    void Initialize();
    bool IsRemoteConfigsReady() const;
    // The remote value of `key` once the remote configuration has arrived and holds the key,
    // else `defaultValue`. Throws std::runtime_error while a read failure is scripted.
    std::string GetRemoteConfigsValueAsString(std::string_view key,
                                              std::string_view defaultValue) const;
    // The A/B test the device is in and its variant; both empty until the remote configuration
    // has arrived, and for a device outside any test.
    std::string GetABTestingId() const;
    std::string GetABTestingVariantId() const;
    void SetCustomDimension01(std::string dimension);

    void NewProgressionEvent(AnalyticsProgressionStatus status, std::string progression);
    void NewDesignEvent(std::string eventId);
    void NewAdEvent(AnalyticsAdAction action, AnalyticsAdType type, std::string adSdkName,
                    std::string adPlacement, AnalyticsAdError error = AnalyticsAdError::None);
    // From now on the mediation SDK's paid impressions are recorded as impression events.
    void SubscribeMediationImpressions();

    // Raised each time the remote configuration arrives or changes. Listeners bound to an
    // object are skipped once that object is gone.
    void AddRemoteConfigsListener(Listener listener);
    void RemoveRemoteConfigsListener(const Listener& listener);

    // ---- the service's side, scripted by tests and by the mediation stand-in ----

    void SetRemoteConfigValue(std::string key, std::string value);
    void RemoveRemoteConfigValue(std::string_view key);
    void SetABTest(std::string testId, std::string variantId);
    // Marks the remote configuration as arrived and raises the event through the delivery:
    // inline on the calling thread (the default), on the service's own thread, on the main
    // thread, or when pumped.
    void FireRemoteConfigsUpdated();
    void SetDelivery(SdkDelivery delivery) { dispatcher_.SetDelivery(delivery); }
    std::size_t Pump() { return dispatcher_.Pump(); }
    void WaitIdle() { dispatcher_.WaitIdle(); }
    // The same from the frame loop (main thread) once `realSeconds` of unscaled time have
    // passed; the service's network does not stop while the game's time scale is 0.
    void FireRemoteConfigsUpdatedAfter(float realSeconds);
    // A paid impression as the mediation SDK hands it over; recorded only while subscribed.
    void ReportMediationImpression(AnalyticsImpression impression);
    // Every remote read throws std::runtime_error(message) until StopFailingRemoteReads().
    void FailRemoteReads(std::string message);
    void StopFailingRemoteReads();

    // ---- what happened ----

    // Every call of the game, with its game time ("Initialize()", "SetCustomDimension01(MAX)",
    // "NewAdEvent(Ad:Show:Banner:applovin:Banner)" ...), and each raised event.
    SdkCallLog& log() { return log_; }
    std::vector<AnalyticsEvent> Events() const;
    std::vector<std::string> EventTexts() const;
    void ClearEvents();
    int initializeCount() const;
    int remoteReadCount() const;
    bool subscribedToMediationImpressions() const;
    // The last dimension set, none if the game never set one.
    std::optional<std::string> customDimension01() const;

    // Forgets everything scripted, recorded and subscribed; pending delayed fires are dropped.
    void Reset();

  private:
    GameAnalyticsSdk() : dispatcher_("GameAnalytics", SdkDelivery::Inline) {}
    void Record(AnalyticsEvent event);

    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> remoteValues_;
    bool remoteReady_ = false;
    std::string abTestId_;
    std::string abVariantId_;
    std::optional<std::string> customDimension01_;
    std::optional<std::string> remoteReadError_;
    std::vector<AnalyticsEvent> events_;
    Event<> remoteConfigsUpdated_;
    bool impressionsSubscribed_ = false;
    int initializeCount_ = 0;
    mutable int remoteReadCount_ = 0;
    // Bumped by Reset(), so that delayed fires scheduled before it never go off.
    std::uint64_t generation_ = 0;
    mutable SdkCallLog log_;  // reads are calls too
    SdkCallbackDispatcher dispatcher_;
};

}  // namespace engine
