#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/SdkCall.h"

namespace engine {

// The ordered record of one SDK stand-in: every call the game made and every callback the
// stand-in delivered, from all threads, each with its game time and thread. An observer (the
// headless runner's log) sees each entry as it is appended, on the appending thread.
class SdkCallLog {
  public:
    using Observer = std::function<void(const SdkCall&)>;

    void Append(std::string text);
    std::vector<SdkCall> Entries() const;
    std::vector<std::string> Texts() const;
    void Clear();
    void SetObserver(Observer observer);

  private:
    mutable std::mutex mutex_;
    std::vector<SdkCall> entries_;
    Observer observer_;
};

}  // namespace engine
