/*
 * Errors and warnings are counted under the mutex even when nothing is printed, and the lock is
 * released before the console is called, so a slow print does not hold up a reader of the counts.
 */
#include "app/runner/RunnerLog.h"

RunnerLog::RunnerLog(bool verbose) : verbose_(verbose) {}

void RunnerLog::Write(engine::LogLevel level, std::string_view text) {
    {
        const std::scoped_lock lock(mutex_);
        if (level == engine::LogLevel::Error) {
            ++errors_;
        } else if (level == engine::LogLevel::Warning) {
            ++warnings_;
        }
    }
    if (verbose_ || level != engine::LogLevel::Info || text.starts_with("[frame ")) {
        console_.Write(level, text);
    }
}

std::size_t RunnerLog::errors() const {
    const std::scoped_lock lock(mutex_);
    return errors_;
}

std::size_t RunnerLog::warnings() const {
    const std::scoped_lock lock(mutex_);
    return warnings_;
}
