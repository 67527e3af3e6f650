#pragma once
// The runner's log sink. The engine log keeps everything the game logs; a person reading a run
// wants the story: the runner's own "[frame ...]" lines, the warnings and the errors. The rest
// (the game's debug chatter) is printed with --verbose only. Errors and warnings are counted
// either way, for the exit status and the summary.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/engine/ConsoleLogSink.h"
#include "platform/engine/LogSink.h"

class RunnerLog final : public engine::LogSink {
  public:
    explicit RunnerLog(bool verbose);

    void Write(engine::LogLevel level, std::string_view text) override;

    std::size_t errors() const;
    std::size_t warnings() const;

  private:
    bool verbose_;
    engine::ConsoleLogSink console_;
    mutable std::mutex mutex_;
    std::size_t errors_ = 0;
    std::size_t warnings_ = 0;
};
