#include "platform/sdk/SocialSdk.h"

namespace engine {

SocialSdk& SocialSdk::Instance() {
    static SocialSdk sdk;
    return sdk;
}

void SocialSdk::LogAppEvent(std::string name, std::optional<float> valueToSum,
                            NamedEvent::Parameters parameters) {
    std::lock_guard lock(mutex_);
    events_.push_back(NamedEvent{std::move(name), valueToSum, std::move(parameters)});
}

std::vector<NamedEvent> SocialSdk::AppEvents() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> SocialSdk::AppEventTexts() const {
    std::vector<std::string> out;
    for (const NamedEvent& event : AppEvents()) {
        out.push_back(event.Text());
    }
    return out;
}

void SocialSdk::Reset() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace engine
