/*
 * Holds the mutex for the whole of Post, so Close cannot return while a post is using the queue,
 * and the queue may be destroyed once Close has returned.
 */
#include "platform/async/MainThreadPort.h"

#include <utility>

namespace engine {

MainThreadPort::MainThreadPort(MainThreadQueue& queue, std::thread::id mainThread)
    : queue_(&queue), mainThread_(mainThread) {}

bool MainThreadPort::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    if (!queue_) {
        return false;
    }
    queue_->Post(std::move(action));
    return true;
}

void MainThreadPort::Close() {
    std::lock_guard lock(mutex_);
    queue_ = nullptr;
}

bool MainThreadPort::closed() const {
    std::lock_guard lock(mutex_);
    return queue_ == nullptr;
}

}  // namespace engine
