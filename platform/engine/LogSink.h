#pragma once
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One emitted log line as a sink or capture sees it.
struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;

    friend bool operator==(const LogLine&, const LogLine&) = default;
};

// "info", "warning" or "error": the tag the console shows in brackets.
constexpr std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Info:
            break;
    }
    return "info";
}

// Where the engine log goes. Write may be called from any thread at the same time, so an
// implementation guards its own state.
class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

}  // namespace engine
