#include "platform/engine/ConsoleLogSink.h"

#include <fmt/format.h>

namespace engine {

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
    // Format first so that the line reaches the stream in one write and lines from several
    // threads never interleave.
    const std::string line = fmt::format("[{}] {}\n", LogLevelName(level), text);
    const std::scoped_lock lock(mutex_);
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fflush(stream_);
}

}  // namespace engine
