/*
 * Gives the main thread the running engine's time and frame and stores a copy under a mutex, which
 * callers on other threads, or without an engine, receive instead.
 */
#include "platform/engine/GameClock.h"

#include <mutex>

#include "platform/engine/Runtime.h"

namespace engine {
namespace {

std::mutex& StampLock() {
    static std::mutex lock;
    return lock;
}

GameClock::Stamp& LastStamp() {
    static GameClock::Stamp stamp;
    return stamp;
}

}  // namespace

GameClock::Stamp GameClock::Now() {
    if (Runtime* runtime = Runtime::TryCurrent(); runtime && runtime->IsMainThread()) {
        const Stamp now{runtime->time().time, runtime->time().frameCount};
        const std::lock_guard lock(StampLock());
        LastStamp() = now;
        return now;
    }
    const std::lock_guard lock(StampLock());
    return LastStamp();
}

void GameClock::Publish() {
    if (Runtime* runtime = Runtime::TryCurrent(); runtime && runtime->IsMainThread()) {
        // Called for its side effect of storing the stamp; the returned copy is not needed.
        Now();
    }
}

}  // namespace engine
