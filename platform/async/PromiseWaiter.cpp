/*
 * Hands the waiting task to its scheduler, clearing frame_ first because resuming may destroy this
 * waiter.
 */
#include "platform/async/PromiseWaiter.h"

#include <utility>

#include "platform/async/TaskFrame.h"
#include "platform/async/TaskScheduler.h"

namespace engine::detail {

void PromiseWaiter::Wake() {
    TaskFrame* const frame = std::exchange(frame_, nullptr);
    frame->scheduler().Resume(*frame);
}

}  // namespace engine::detail
