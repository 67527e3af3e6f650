#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/java/JavaCall.h"

namespace engine::java {

// Every call that crossed the bridge, in the order the calls arrived, from all threads.
class JavaCallLog {
  public:
    void Append(JavaCall call);
    std::vector<JavaCall> Entries() const;
    std::vector<std::string> Texts() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<JavaCall> entries_;
};

}  // namespace engine::java
