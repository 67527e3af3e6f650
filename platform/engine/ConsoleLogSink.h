#pragma once
#include <cstdio>
#include <mutex>

#include "platform/engine/LogSink.h"

namespace engine {

// The default sink: one "[info] text", "[warning] text" or "[error] text" line per message on
// the given stream (stdout unless told otherwise), flushed at once so that nothing written
// before a crash is lost in a buffer.
class ConsoleLogSink final : public LogSink {
  public:
    explicit ConsoleLogSink(std::FILE* stream = stdout) : stream_(stream) {}

    void Write(LogLevel level, std::string_view text) override;

  private:
    std::FILE* stream_;  // not owned: stdout or a stream the caller keeps open
    std::mutex mutex_;
};

}  // namespace engine
