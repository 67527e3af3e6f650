#pragma once
// The social SDK's app events as the game sends them ("Ad_click", "Ad_show", "Ad_complete",
// "Level_up" ...). A recording stand-in: process-wide, lock-protected, callable from any
// thread. Reset() between tests.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/NamedEvent.h"

namespace engine {

class SocialSdk {
  public:
    static SocialSdk& Instance();

    void LogAppEvent(std::string name, std::optional<float> valueToSum = std::nullopt,
                     NamedEvent::Parameters parameters = {});

    std::vector<NamedEvent> AppEvents() const;
    std::vector<std::string> AppEventTexts() const;
    void Reset();

  private:
    SocialSdk() = default;

    mutable std::mutex mutex_;
    std::vector<NamedEvent> events_;
};

}  // namespace engine
