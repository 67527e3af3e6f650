#pragma once
// The second analytics SDK: named events with ordered parameters ("Ad_click", "Level_5",
// "ad_impression" with its revenue parameters ...), the dependency check that must pass before
// its app instance is fetched, and that default app instance. A recording stand-in:
// process-wide, lock-protected, callable from any thread; every call is logged in order with
// its game time. The check's continuation runs on the SDK's own thread by default, as the real
// one does; tests script its answer and may make any call throw. Reset() between tests.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/NamedEvent.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/sdk/SdkCallbackDispatcher.h"

namespace engine {

class EventAnalyticsSdk {
  public:
    enum class DependencyStatus : std::int32_t {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdating,
        UnavailableUpdaterequired,
        UnavailableOther,
    };
    using DependencyContinuation = std::function<void(DependencyStatus)>;

    static EventAnalyticsSdk& Instance();
    static std::string_view ToText(DependencyStatus status);

    void LogEvent(std::string name, NamedEvent::Parameters parameters = {});
    // Checks the SDK's dependencies and runs `continuation` with the result through the
    // delivery (the SDK's own thread unless a test chose otherwise).
    void CheckAndFixDependencies(DependencyContinuation continuation);
    // The SDK's default app instance, by name.
    std::string DefaultApp();

    // ---- the SDK's side ----

    void SetDependencyStatus(DependencyStatus status);
    // The named call ("LogEvent", "CheckAndFixDependencies", "DefaultApp") throws
    // std::runtime_error with `message` until Reset.
    void FailCalls(std::string call, std::string message);
    void SetDelivery(SdkDelivery delivery) { dispatcher_.SetDelivery(delivery); }
    std::size_t Pump() { return dispatcher_.Pump(); }
    void WaitIdle() { dispatcher_.WaitIdle(); }

    // ---- what happened ----

    SdkCallLog& log() { return log_; }
    std::vector<NamedEvent> Events() const;
    std::vector<std::string> EventTexts() const;
    int defaultAppCount() const;
    void Reset();

  private:
    EventAnalyticsSdk() : dispatcher_("EventAnalytics", SdkDelivery::Worker) {}
    void ThrowIfFailing(std::string_view call) const;

    mutable std::mutex mutex_;
    std::vector<NamedEvent> events_;
    DependencyStatus status_ = DependencyStatus::Available;
    std::map<std::string, std::string, std::less<>> failing_;
    int defaultAppCount_ = 0;
    SdkCallLog log_;
    SdkCallbackDispatcher dispatcher_;
};

}  // namespace engine
