/*
 * Keeps scripted remote-configuration state and a list of recorded events behind one mutex. The
 * event methods build an AnalyticsEvent and pass it to Record, which logs its text and stores it.
 * The remote getters read what tests put in beforehand and hold it back until
 * FireRemoteConfigsUpdated has set remoteReady_. Listeners are copied under the mutex and invoked
 * without it, because std::mutex is not recursive and a listener may call straight back in. Reset
 * bumps generation_, which is what cancels delayed fires still hooked into a runtime.
 */
#include "platform/sdk/GameAnalyticsSdk.h"

#include <memory>
#include <stdexcept>

#include "platform/engine/Runtime.h"

namespace engine {

GameAnalyticsSdk& GameAnalyticsSdk::Instance() {
    static GameAnalyticsSdk sdk;
    return sdk;
}

void GameAnalyticsSdk::Initialize() {
    log_.Append("Initialize()");
    std::lock_guard lock(mutex_);
    ++initializeCount_;
}

bool GameAnalyticsSdk::IsRemoteConfigsReady() const {
    std::lock_guard lock(mutex_);
    return remoteReady_;
}

std::string GameAnalyticsSdk::GetRemoteConfigsValueAsString(std::string_view key,
                                                            std::string_view defaultValue) const {
    // Logged and counted before the failure check, so a read that throws still shows in both the
    // log and remoteReadCount().
    log_.Append("GetRemoteConfigsValueAsString(" + std::string(key) + ", " +
                std::string(defaultValue) + ")");
    std::lock_guard lock(mutex_);
    ++remoteReadCount_;
    // Checked ahead of readiness: a scripted failure also hits reads made before the configuration
    // has arrived.
    if (remoteReadError_) {
        throw std::runtime_error(*remoteReadError_);
    }
    if (remoteReady_) {
        const auto it = remoteValues_.find(key);
        // A key stored with an empty value returns that empty value; the default is only for a
        // missing key.
        if (it != remoteValues_.end()) {
            return it->second;
        }
    }
    return std::string(defaultValue);
}

std::string GameAnalyticsSdk::GetABTestingId() const {
    log_.Append("GetABTestingId()");
    std::lock_guard lock(mutex_);
    // An assignment made with SetABTest before the arrival stays hidden until remoteReady_ is set.
    return remoteReady_ ? abTestId_ : std::string();
}

std::string GameAnalyticsSdk::GetABTestingVariantId() const {
    log_.Append("GetABTestingVariantId()");
    std::lock_guard lock(mutex_);
    return remoteReady_ ? abVariantId_ : std::string();
}

void GameAnalyticsSdk::SetCustomDimension01(std::string dimension) {
    log_.Append("SetCustomDimension01(" + dimension + ")");
    std::lock_guard lock(mutex_);
    // Moved only now, since the log text above still needed the string.
    customDimension01_ = std::move(dimension);
}

void GameAnalyticsSdk::NewProgressionEvent(AnalyticsProgressionStatus status,
                                           std::string progression) {
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Progression;
    event.progressionStatus = status;
    event.name = std::move(progression);
    Record(std::move(event));
}

void GameAnalyticsSdk::NewDesignEvent(std::string eventId) {
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Design;
    event.name = std::move(eventId);
    Record(std::move(event));
}

void GameAnalyticsSdk::NewAdEvent(AnalyticsAdAction action, AnalyticsAdType type,
                                  std::string adSdkName, std::string adPlacement,
                                  AnalyticsAdError error) {
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Ad;
    event.adAction = action;
    event.adType = type;
    event.adSdkName = std::move(adSdkName);
    event.adPlacement = std::move(adPlacement);
    event.adError = error;
    Record(std::move(event));
}

void GameAnalyticsSdk::SubscribeMediationImpressions() {
    log_.Append("SubscribeMediationImpressions()");
    std::lock_guard lock(mutex_);
    impressionsSubscribed_ = true;
}

void GameAnalyticsSdk::AddRemoteConfigsListener(Listener listener) {
    std::lock_guard lock(mutex_);
    remoteConfigsUpdated_ += std::move(listener);
}

void GameAnalyticsSdk::RemoveRemoteConfigsListener(const Listener& listener) {
    std::lock_guard lock(mutex_);
    remoteConfigsUpdated_ -= listener;
}

void GameAnalyticsSdk::SetRemoteConfigValue(std::string key, std::string value) {
    std::lock_guard lock(mutex_);
    // Changes the value silently: once the configuration is ready, the next read sees it, but
    // listeners hear nothing until a fire.
    remoteValues_.insert_or_assign(std::move(key), std::move(value));
}

void GameAnalyticsSdk::RemoveRemoteConfigValue(std::string_view key) {
    std::lock_guard lock(mutex_);
    // Found first and erased by iterator, because std::map::erase accepts a string_view key only
    // from C++23. An unknown key is ignored.
    const auto it = remoteValues_.find(key);
    if (it != remoteValues_.end()) {
        remoteValues_.erase(it);
    }
}

void GameAnalyticsSdk::SetABTest(std::string testId, std::string variantId) {
    std::lock_guard lock(mutex_);
    abTestId_ = std::move(testId);
    abVariantId_ = std::move(variantId);
}

void GameAnalyticsSdk::FireRemoteConfigsUpdated() {
    {
        // Set on the calling thread before delivery, so with a queued delivery reads can return
        // remote values before any listener has run. The inner scope frees the mutex because an
        // inline delivery locks it again below.
        std::lock_guard lock(mutex_);
        remoteReady_ = true;
    }
    dispatcher_.Deliver([this] {
        Event<> listeners;
        {
            std::lock_guard lock(mutex_);
            // Copied at delivery time, not at fire time: a listener added while the delivery is
            // pending is called, and one removed by then is not.
            listeners = remoteConfigsUpdated_;
        }
        log_.Append("<- RemoteConfigsUpdated()");
        listeners.Invoke();
    });
}

void GameAnalyticsSdk::FireRemoteConfigsUpdatedAfter(float realSeconds) {
    Runtime& runtime = Runtime::Current();
    // With realTime at 10.0 and a delay of 2.5 the hook fires in the first Async phase at or after
    // 12.5. A zero or negative delay fires in the next one.
    const double due = runtime.time().realTime + realSeconds;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        generation = generation_;
    }
    // Hooks live as long as the runtime; this one fires once and then stays idle.
    auto fired = std::make_shared<bool>(false);
    // The flag sits behind a shared_ptr because the lambda is not mutable and copies of it must
    // agree on whether it has fired.
    runtime.AddHook(Phase::Async, [this, &runtime, due, generation, fired] {
        if (*fired || runtime.time().realTime < due) {
            return;
        }
        *fired = true;
        {
            std::lock_guard lock(mutex_);
            // Scheduled at generation 3, then Reset makes it 4: the fire is dropped, and the flag
            // set above keeps the hook idle from then on.
            if (generation != generation_) {
                return;
            }
        }
        FireRemoteConfigsUpdated();
    });
}

void GameAnalyticsSdk::ReportMediationImpression(AnalyticsImpression impression) {
    {
        std::lock_guard lock(mutex_);
        // Impressions reported before the subscription are lost, not held for later.
        if (!impressionsSubscribed_) {
            return;
        }
    }
    AnalyticsEvent event;
    event.kind = AnalyticsEvent::Kind::Impression;
    event.impression = std::move(impression);
    Record(std::move(event));
}

void GameAnalyticsSdk::FailRemoteReads(std::string message) {
    std::lock_guard lock(mutex_);
    remoteReadError_ = std::move(message);
}

void GameAnalyticsSdk::StopFailingRemoteReads() {
    std::lock_guard lock(mutex_);
    remoteReadError_.reset();
}

std::vector<AnalyticsEvent> GameAnalyticsSdk::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> GameAnalyticsSdk::EventTexts() const {
    std::vector<std::string> out;
    // Events() returns a snapshot, so the texts are built without holding the mutex.
    for (const AnalyticsEvent& event : Events()) {
        out.push_back(event.Text());
    }
    return out;
}

void GameAnalyticsSdk::ClearEvents() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

int GameAnalyticsSdk::initializeCount() const {
    std::lock_guard lock(mutex_);
    return initializeCount_;
}

int GameAnalyticsSdk::remoteReadCount() const {
    std::lock_guard lock(mutex_);
    return remoteReadCount_;
}

bool GameAnalyticsSdk::subscribedToMediationImpressions() const {
    std::lock_guard lock(mutex_);
    return impressionsSubscribed_;
}

std::optional<std::string> GameAnalyticsSdk::customDimension01() const {
    std::lock_guard lock(mutex_);
    return customDimension01_;
}

void GameAnalyticsSdk::Reset() {
    // Done before taking the mutex: delivered callbacks lock it themselves, so holding it here
    // could deadlock if the dispatcher had to wait for one.
    dispatcher_.Reset(SdkDelivery::Inline);
    log_.Clear();
    log_.SetObserver(nullptr);
    std::lock_guard lock(mutex_);
    remoteValues_.clear();
    remoteReady_ = false;
    abTestId_.clear();
    abVariantId_.clear();
    customDimension01_.reset();
    remoteReadError_.reset();
    events_.clear();
    remoteConfigsUpdated_.Clear();
    impressionsSubscribed_ = false;
    initializeCount_ = 0;
    remoteReadCount_ = 0;
    // Counted up rather than zeroed like the other counters, since going back to 0 could match a
    // hook scheduled in the first generation.
    ++generation_;
}

void GameAnalyticsSdk::Record(AnalyticsEvent event) {
    // The text has to be taken before the event is moved into the list.
    log_.Append(event.Text());
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
}

}  // namespace engine
