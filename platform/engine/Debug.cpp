/*
 * Sends each log line to the current sink and then to the registered mirrors, using state shared
 * by the whole process. One mutex guards the sink pointer and the mirror list, while the on/off
 * switch is an atomic read without it. LogAt copies the shared pointers under the lock and calls
 * them after releasing it, so a sink or mirror replaced meanwhile stays alive until the line is
 * done. The exception helpers build their text and end up in LogAt too.
 */
#include "platform/engine/Debug.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/engine/ConsoleLogSink.h"

namespace engine {

namespace {

struct MirrorEntry {
    Debug::MirrorId id;
    std::shared_ptr<const Debug::Mirror> mirror;
};

struct LogState {
    std::atomic<bool> enabled{true};
    std::mutex mutex;
    std::shared_ptr<LogSink> console = std::make_shared<ConsoleLogSink>();
    // Initialised from console, so it has to stay declared after it.
    std::shared_ptr<LogSink> sink = console;
    std::vector<MirrorEntry> mirrors;
    Debug::MirrorId nextMirrorId = 1;
};

// Built on first use, so that logging from another static initialiser is safe.
LogState& State() {
    static LogState state;
    return state;
}

// Per thread, so that a mirror running here does not keep other threads' lines from the mirrors.
thread_local bool insideMirror = false;

// Marks this thread as running mirrors and clears the mark even when a mirror throws. Resetting to
// false, not to an earlier value, is enough because scopes never nest: with the flag set, LogAt
// collects no mirrors and returns before creating one.
class MirrorScope {
  public:
    MirrorScope() { insideMirror = true; }
    ~MirrorScope() { insideMirror = false; }
    MirrorScope(const MirrorScope&) = delete;
    MirrorScope& operator=(const MirrorScope&) = delete;
};

}  // namespace

void Debug::LogAt(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (!state.enabled.load(std::memory_order_relaxed)) {
        return;
    }
    std::shared_ptr<LogSink> target;
    std::vector<std::shared_ptr<const Mirror>> mirrors;
    {
        const std::scoped_lock lock(state.mutex);
        target = state.sink;
        if (!insideMirror) {
            mirrors.reserve(state.mirrors.size());
            for (const MirrorEntry& entry : state.mirrors) {
                mirrors.push_back(entry.mirror);
            }
        }
    }
    // Outside the lock: a sink or mirror may log, install a sink or take its time.
    target->Write(level, message);
    if (mirrors.empty()) {
        return;
    }
    const MirrorScope scope;
    for (const auto& mirror : mirrors) {
        (*mirror)(level, message);
    }
}

void Debug::LogException(const std::exception& error, std::string_view origin) {
    if (origin.empty()) {
        LogError(error.what());
    } else {
        LogErrorf("{}: {}", origin, error.what());
    }
}

void Debug::LogCaughtException(std::string_view origin) {
    try {
        // Rethrows the exception being handled to recover its type; with none in flight this would
        // end in std::terminate.
        throw;
    } catch (const std::exception& error) {
        LogException(error, origin);
    } catch (...) {
        if (origin.empty()) {
            LogError("unknown exception");
        } else {
            LogErrorf("{}: unknown exception", origin);
        }
    }
}

void Debug::SetEnabled(bool on) {
    State().enabled.store(on, std::memory_order_relaxed);
}

bool Debug::enabled() {
    return State().enabled.load(std::memory_order_relaxed);
}

std::shared_ptr<LogSink> Debug::SetSink(std::shared_ptr<LogSink> sink) {
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    std::shared_ptr<LogSink> previous = std::move(state.sink);
    state.sink = sink ? std::move(sink) : state.console;
    return previous;
}

std::shared_ptr<LogSink> Debug::sink() {
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    return state.sink;
}

Debug::MirrorId Debug::AddMirror(Mirror mirror) {
    if (!mirror) {
        return 0;  // nothing to call; removing id 0 is a no-op
    }
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    // Ids count up from 1 and are not handed out again after a removal.
    const MirrorId id = state.nextMirrorId++;
    state.mirrors.push_back({id, std::make_shared<const Mirror>(std::move(mirror))});
    return id;
}

void Debug::RemoveMirror(MirrorId id) {
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    std::erase_if(state.mirrors, [id](const MirrorEntry& entry) { return entry.id == id; });
}

}  // namespace engine
