#pragma once
// TEMPORARY stand-in until the log sink lands; same API.
#include <exception>
#include <string>
#include <string_view>

namespace engine {
class Debug {
  public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void LogException(const std::exception& error, std::string_view origin);
    static void SetEnabled(bool on);
    static bool enabled();
};
}  // namespace engine
