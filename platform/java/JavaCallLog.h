#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/java/JavaCall.h"

namespace engine::java {

// Every call that crossed the bridge, in the order the calls arrived, from all threads. An
// observer (the headless runner's log) sees each call as it is appended, on the calling thread.
class JavaCallLog {
  public:
    using Observer = std::function<void(const JavaCall&)>;

    void Append(JavaCall call);
    void SetObserver(Observer observer);
    std::vector<JavaCall> Entries() const;
    std::vector<std::string> Texts() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<JavaCall> entries_;
    Observer observer_;
};

}  // namespace engine::java
