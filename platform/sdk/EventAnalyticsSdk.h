#pragma once
// The second analytics SDK's named events ("Ad_click", "Level_5", "ad_impression" with its
// parameters ...). A recording stand-in: process-wide, lock-protected, callable from any
// thread. Reset() between tests.
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/NamedEvent.h"

namespace engine {

class EventAnalyticsSdk {
  public:
    static EventAnalyticsSdk& Instance();

    void LogEvent(std::string name, NamedEvent::Parameters parameters = {});

    std::vector<NamedEvent> Events() const;
    std::vector<std::string> EventTexts() const;
    void Reset();

  private:
    EventAnalyticsSdk() = default;

    mutable std::mutex mutex_;
    std::vector<NamedEvent> events_;
};

}  // namespace engine
