/*
 * Keeps the set of live task frames and two lists of pending waits, and decides whether a
 * suspended task may go on. A pass, hooked to the async or the end-of-frame phase, polls its list
 * and wakes the waits that are due. Resume and TransferTo apply the same checks in the same order:
 * a stopping runtime leaves the frame suspended, a dead owner gets it cancelled, and otherwise it
 * runs.
 */
#include "platform/async/TaskScheduler.h"

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/async/AsyncWait.h"
#include "platform/async/TaskFrame.h"

namespace engine {

TaskScheduler::TaskScheduler(Runtime& runtime)
    : runtime_(runtime),
      port_(std::make_shared<MainThreadPort>(runtime.mainThread(), std::this_thread::get_id())) {
    if (!runtime.IsMainThread()) {
        throw std::logic_error("the task scheduler is made on the engine's main thread");
    }
    runtime.AddHook(Phase::Async, [this] { RunWaits(asyncWaits_); });
    runtime.AddHook(Phase::EndOfFrame, [this] { RunWaits(endOfFrameWaits_); });
}

TaskScheduler::~TaskScheduler() {
    closing_ = true;
    port_->Close();
    // Destroying a frame runs the destructors of its locals and of the awaiter it is suspended
    // in, which unhook themselves from waits, promises and awaited tasks; nothing is resumed.
    while (!frames_.empty()) {
        // Starts over from begin() each time, since destroying a frame can change the set;
        // ~TaskFrame's own erase then finds nothing.
        const auto first = frames_.begin();
        detail::TaskFrame* const frame = *first;
        frames_.erase(first);
        frame->handle().destroy();
    }
}

TaskScheduler& TaskScheduler::ForCurrentRuntime() {
    Runtime& runtime = Runtime::Current();
    if (!runtime.IsMainThread()) {
        throw std::logic_error("tasks run on the engine's main thread only");
    }
    return runtime.Service<TaskScheduler>();
}

std::size_t TaskScheduler::pendingWaitCount() const {
    const auto live = [](const AsyncWait* w) { return w != nullptr; };
    return static_cast<std::size_t>(
        std::count_if(asyncWaits_.begin(), asyncWaits_.end(), live) +
        std::count_if(endOfFrameWaits_.begin(), endOfFrameWaits_.end(), live));
}

void TaskScheduler::Register(detail::TaskFrame& frame) {
    frames_.insert(&frame);
}

void TaskScheduler::Unregister(detail::TaskFrame& frame) {
    frames_.erase(&frame);
}

void TaskScheduler::Resume(detail::TaskFrame& frame) {
    if (resumptionStopped()) {
        return;  // stays suspended; destroyed with the scheduler
    }
    if (frame.ownerGone()) {
        Abandon(frame);
        return;
    }
    frame.handle().resume();
}

std::coroutine_handle<> TaskScheduler::TransferTo(detail::TaskFrame& frame) {
    if (resumptionStopped()) {
        return std::noop_coroutine();
    }
    if (frame.ownerGone()) {
        Abandon(frame);
        return std::noop_coroutine();
    }
    // Returned rather than resumed here, so a chain of awaiting tasks finishing one after another
    // does not deepen the stack.
    return frame.handle();
}

void TaskScheduler::Abandon(detail::TaskFrame& frame) {
    // Held by copy because destroy() drops the frame's own reference; cancelling first makes
    // ~TaskFrame keep this reason instead of its own.
    const std::shared_ptr<detail::TaskStateBase> state = frame.sharedState();
    state->Cancel("the task's owner was destroyed");
    frame.handle().destroy();
    detail::TaskFrame* const next = std::exchange(state->continuation, nullptr);
    if (next) {
        // Goes through Resume so that the awaiting task's own owner is checked too; if that one is
        // gone as well, the cancellation moves on up the chain.
        Resume(*next);
    }
}

void TaskScheduler::AddWait(AsyncWait& wait) {
    (wait.kind() == AsyncWait::Kind::EndOfFrame ? endOfFrameWaits_ : asyncWaits_).push_back(&wait);
}

void TaskScheduler::RemoveWait(AsyncWait& wait) {
    auto& waits = wait.kind() == AsyncWait::Kind::EndOfFrame ? endOfFrameWaits_ : asyncWaits_;
    const auto it = std::find(waits.begin(), waits.end(), &wait);
    if (it == waits.end()) {
        return;
    }
    if (inPass_) {
        *it = nullptr;  // the pass walks by index; it compacts when it is done
    } else {
        waits.erase(it);
    }
}

void TaskScheduler::RunWaits(std::vector<AsyncWait*>& waits) {
    // Waits that begin during the pass are first checked in the next one.
    const std::size_t count = waits.size();
    inPass_ = true;
    for (std::size_t i = 0; i < count; ++i) {
        AsyncWait* const wait = waits[i];
        if (wait == nullptr || !wait->Poll()) {
            continue;
        }
        // Slots keep their index during the pass. With waits A, B, C, if waking A removes B,
        // RemoveWait nulls slot 1 and C is still polled at slot 2; erasing would leave slot 2 past
        // the end.
        waits[i] = nullptr;
        wait->Wake();
    }
    inPass_ = false;
    std::erase(waits, nullptr);
}

}  // namespace engine
