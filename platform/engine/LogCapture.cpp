/*
 * Records log lines in memory by putting a Buffer in place as the Debug sink. Writers and readers
 * meet only at the Buffer's mutex: each query takes a copy of the lines and searches it without
 * holding the lock. Nested captures must end in reverse order of creation, because each one puts
 * back the sink it found.
 */
#include "platform/engine/LogCapture.h"

#include <algorithm>
#include <mutex>

#include "platform/engine/Debug.h"

namespace engine {

// The sink that LogCapture installs; lines may arrive from any thread.
class LogCapture::Buffer final : public LogSink {
  public:
    void Write(LogLevel level, std::string_view text) override {
        const std::scoped_lock lock(mutex_);
        // The text is copied because a view does not keep its characters alive.
        lines_.push_back({level, std::string(text)});
    }
    std::vector<LogLine> snapshot() const {
        const std::scoped_lock lock(mutex_);
        return lines_;
    }
    void clear() {
        const std::scoped_lock lock(mutex_);
        lines_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

// Members are initialised in declaration order, so buffer_ exists before SetSink receives it; the
// sink returned is kept for the destructor.
LogCapture::LogCapture()
    : buffer_(std::make_shared<Buffer>()), previous_(Debug::SetSink(buffer_)) {}

LogCapture::~LogCapture() {
    Debug::SetSink(previous_);
}

std::vector<LogLine> LogCapture::lines() const {
    return buffer_->snapshot();
}

std::vector<LogLine> LogCapture::lines(LogLevel level) const {
    std::vector<LogLine> all = lines();
    std::erase_if(all, [level](const LogLine& line) { return line.level != level; });
    return all;
}

bool LogCapture::contains(std::string_view text) const {
    const std::vector<LogLine> all = lines();
    return std::any_of(all.begin(), all.end(), [text](const LogLine& line) {
        // An empty text matches any captured line, but the result is still false when nothing was
        // captured.
        return line.text.find(text) != std::string::npos;
    });
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    const std::vector<LogLine> all = lines(level);
    return std::any_of(all.begin(), all.end(), [text](const LogLine& line) {
        return line.text.find(text) != std::string::npos;
    });
}

bool LogCapture::hasLine(LogLevel level, std::string_view text) const {
    const std::vector<LogLine> all = lines(level);
    return std::any_of(all.begin(), all.end(),
                       [text](const LogLine& line) { return line.text == text; });
}

std::size_t LogCapture::count() const {
    return lines().size();
}

std::size_t LogCapture::count(LogLevel level) const {
    return lines(level).size();
}

void LogCapture::clear() {
    buffer_->clear();
}

}  // namespace engine
