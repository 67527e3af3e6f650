#pragma once
#include <functional>
#include <string>

namespace BaseSpace {

// Logger of the ad kit and the message bus: three replaceable sinks that prefix every line
// with a fixed tag. Until LogManager::Init connects them, lines are dropped silently.
class JvqLog {
  public:
    using Sink = std::function<void(const std::string&)>;

    static void Log(const std::string& content);
    static void LogWaring(const std::string& content);
    static void LogError(const std::string& content);

    static inline Sink jvqLog;
    static inline Sink jvqLogWaring;
    static inline Sink jvqLogError;
};

}  // namespace BaseSpace
