/*
 * Keeps an in-memory record of analytics calls and plays back scripted answers to them. LogEvent,
 * CheckAndFixDependencies and DefaultApp each write to the call log first, then throw if FailCalls
 * named them, and only then touch the recorded state. The dependency answer travels through the
 * dispatcher, so its continuation may run on another thread. One mutex guards the events, status,
 * failure table and counter, and it is never held while a continuation is handed over.
 */
#include "platform/sdk/EventAnalyticsSdk.h"

#include <stdexcept>

namespace engine {

EventAnalyticsSdk& EventAnalyticsSdk::Instance() {
    static EventAnalyticsSdk sdk;
    return sdk;
}

std::string_view EventAnalyticsSdk::ToText(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

void EventAnalyticsSdk::LogEvent(std::string name, NamedEvent::Parameters parameters) {
    NamedEvent event{std::move(name), std::nullopt, std::move(parameters)};
    // Logged before the failure check, so a call that is made to throw still shows in the log but
    // adds no event.
    log_.Append("LogEvent(" + event.Text() + ")");
    ThrowIfFailing("LogEvent");
    // Locked only now because ThrowIfFailing takes the same non-recursive mutex; locking earlier
    // would deadlock.
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
}

void EventAnalyticsSdk::CheckAndFixDependencies(DependencyContinuation continuation) {
    log_.Append("CheckAndFixDependencies()");
    ThrowIfFailing("CheckAndFixDependencies");
    DependencyStatus status = DependencyStatus::Available;
    {
        std::lock_guard lock(mutex_);
        // The status is copied when the check is called, so a SetDependencyStatus made while the
        // answer is pending affects only later checks.
        status = status_;
    }
    dispatcher_.Deliver([this, status, continuation = std::move(continuation)] {
        log_.Append("<- DependencyStatus(" + std::string(ToText(status)) + ")");
        if (continuation) {
            continuation(status);
        }
    });
}

std::string EventAnalyticsSdk::DefaultApp() {
    log_.Append("DefaultApp()");
    ThrowIfFailing("DefaultApp");
    std::lock_guard lock(mutex_);
    ++defaultAppCount_;
    return "[DEFAULT]";
}

void EventAnalyticsSdk::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void EventAnalyticsSdk::FailCalls(std::string call, std::string message) {
    std::lock_guard lock(mutex_);
    // A second call for the same name replaces its message. A name that no method passes to
    // ThrowIfFailing is stored without effect.
    failing_.insert_or_assign(std::move(call), std::move(message));
}

void EventAnalyticsSdk::ThrowIfFailing(std::string_view call) const {
    std::lock_guard lock(mutex_);
    // The map's std::less<> comparator lets find take the string_view directly, without building a
    // std::string.
    if (const auto it = failing_.find(call); it != failing_.end()) {
        throw std::runtime_error(it->second);
    }
}

std::vector<NamedEvent> EventAnalyticsSdk::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> EventAnalyticsSdk::EventTexts() const {
    std::vector<std::string> out;
    // Events() returns a copy, so the texts are built without holding the lock.
    for (const NamedEvent& event : Events()) {
        out.push_back(event.Text());
    }
    return out;
}

int EventAnalyticsSdk::defaultAppCount() const {
    std::lock_guard lock(mutex_);
    return defaultAppCount_;
}

void EventAnalyticsSdk::Reset() {
    // The dispatcher is reset before the mutex is taken: a continuation still running may call
    // LogEvent or DefaultApp, which need that mutex.
    dispatcher_.Reset(SdkDelivery::Worker);
    log_.Clear();
    log_.SetObserver(nullptr);
    std::lock_guard lock(mutex_);
    events_.clear();
    status_ = DependencyStatus::Available;
    failing_.clear();
    defaultAppCount_ = 0;
}

}  // namespace engine
