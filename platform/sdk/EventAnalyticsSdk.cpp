#include "platform/sdk/EventAnalyticsSdk.h"

namespace engine {

EventAnalyticsSdk& EventAnalyticsSdk::Instance() {
    static EventAnalyticsSdk sdk;
    return sdk;
}

void EventAnalyticsSdk::LogEvent(std::string name, NamedEvent::Parameters parameters) {
    std::lock_guard lock(mutex_);
    events_.push_back(NamedEvent{std::move(name), std::nullopt, std::move(parameters)});
}

std::vector<NamedEvent> EventAnalyticsSdk::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> EventAnalyticsSdk::EventTexts() const {
    std::vector<std::string> out;
    for (const NamedEvent& event : Events()) {
        out.push_back(event.Text());
    }
    return out;
}

void EventAnalyticsSdk::Reset() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace engine
