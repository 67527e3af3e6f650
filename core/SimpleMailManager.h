#pragma once
#include <mutex>
#include <string_view>
#include <vector>

#include "core/Senderable.h"
#include "core/Singleton.h"

// The pump of the message bus: delivers every queued letter of every sender, on the main
// thread, once per frame (called from a late-update callback). Senders may register from any
// thread; one registered during a pump is first pumped on the next.
class SimpleMailManager : public BaseSpace::Singleton<SimpleMailManager> {
  public:
    static constexpr std::string_view kTypeName = "SimpleMailManager";

    void Register(BaseSpace::Senderable* sender);
    void Update();

  private:
    std::mutex lock_;
    std::vector<BaseSpace::Senderable*> senders_;  // singletons, alive for the process
};
