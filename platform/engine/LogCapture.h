#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/LogSink.h"

namespace engine {

// Captures the engine log for as long as it lives: it installs itself as the sink when
// created and puts the previous sink back when destroyed. Meant for tests; captures nest.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<LogLine> lines(LogLevel level) const;
    // Whether any captured line (of the level) contains the text.
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    // Whether a captured line is exactly this one.
    bool hasLine(LogLevel level, std::string_view text) const;
    std::size_t count() const;
    std::size_t count(LogLevel level) const;
    void clear();

  private:
    class Buffer;
    std::shared_ptr<Buffer> buffer_;
    std::shared_ptr<LogSink> previous_;
};

}  // namespace engine
