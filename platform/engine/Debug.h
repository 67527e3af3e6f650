#pragma once
#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/engine/LogSink.h"

namespace engine {

// The engine log. Every line goes to one sink (the console unless a test or tool installs
// another) and to every mirror. The whole log can be switched off: release builds silence it,
// and then nothing is formatted, written or mirrored. Safe to use from any thread.
class Debug {
  public:
    using Mirror = std::function<void(LogLevel, std::string_view)>;
    using MirrorId = std::uint64_t;

    static void Log(std::string_view message) { LogAt(LogLevel::Info, message); }
    static void LogWarning(std::string_view message) { LogAt(LogLevel::Warning, message); }
    static void LogError(std::string_view message) { LogAt(LogLevel::Error, message); }
    static void LogAt(LogLevel level, std::string_view message);

    // An error line "origin: what()" (just what() when origin is empty).
    static void LogException(const std::exception& error, std::string_view origin);
    // Only inside a catch block: logs the exception being handled as LogException does, one
    // that is no std::exception as "origin: unknown exception".
    static void LogCaughtException(std::string_view origin);

    // Formatting variants: the arguments are only formatted when the log is on, so a silenced
    // build pays nothing for its log lines.
    template <class... Args>
    static void Logf(fmt::format_string<Args...> format, Args&&... args) {
        LogfAt(LogLevel::Info, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void LogWarningf(fmt::format_string<Args...> format, Args&&... args) {
        LogfAt(LogLevel::Warning, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void LogErrorf(fmt::format_string<Args...> format, Args&&... args) {
        LogfAt(LogLevel::Error, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void LogfAt(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        if (enabled()) {
            LogAt(level, fmt::format(format, std::forward<Args>(args)...));
        }
    }

    // On at start; the game switches it off in release builds.
    static void SetEnabled(bool on);
    static bool enabled();

    // Installs a sink and returns the one it replaces; null puts the console sink back.
    static std::shared_ptr<LogSink> SetSink(std::shared_ptr<LogSink> sink);
    static std::shared_ptr<LogSink> sink();

    // A mirror sees every line that is emitted (none while the log is off), after the sink.
    // Lines that a mirror logs itself go to the sink but not back to the mirrors, so a mirror
    // cannot loop. A mirror being removed on one thread may still see a line emitted at the
    // same moment on another.
    static MirrorId AddMirror(Mirror mirror);
    static void RemoveMirror(MirrorId id);
};

}  // namespace engine
