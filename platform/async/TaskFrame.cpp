/*
 * Ties a task coroutine's frame to its scheduler and to the outcome its handle shares. The
 * constructor registers the frame and Attach links it with its state; the body then runs until
 * Finish frees the frame and passes control to the awaiting task. A frame destroyed earlier leaves
 * its state cancelled, so a remaining handle still reads an outcome.
 */
#include "platform/async/TaskFrame.h"

#include "platform/async/Delay.h"
#include "platform/async/TaskScheduler.h"

namespace engine::detail {

TaskFrame::TaskFrame() : scheduler_(&TaskScheduler::ForCurrentRuntime()) {
    scheduler_->Register(*this);
}

TaskFrame::~TaskFrame() {
    if (state_) {
        if (!state_->completed()) {
            state_->Cancel("the task was stopped before it finished");
        }
        // The handle can keep the state alive longer than the frame, so Task::BindTo must find
        // null here.
        state_->frame = nullptr;
    }
    scheduler_->Unregister(*this);
}

void TaskFrame::Attach(std::coroutine_handle<> self, std::shared_ptr<TaskStateBase> state) {
    handle_ = self;
    state_ = std::move(state);
    state_->frame = this;
}

AsyncWait TaskFrame::await_transform(const WaitAwaiter& routineWait) const {
    const WaitCondition& c = routineWait.condition;
    switch (c.kind) {
        case WaitCondition::Kind::GameSeconds:
            return Delay(c.seconds, DelayClock::GameTime);
        case WaitCondition::Kind::RealSeconds:
            return Delay(c.seconds, DelayClock::RealTime);
        case WaitCondition::Kind::Until:
            return AsyncWait(AsyncWait::Kind::Until, 0, c.predicate);
        case WaitCondition::Kind::EndOfFrame:
            return AsyncWait(AsyncWait::Kind::EndOfFrame, 0);
        case WaitCondition::Kind::NextFrame:
            break;
    }
    return AsyncWait(AsyncWait::Kind::Frames, 1);
}

std::coroutine_handle<> TaskFrame::Finish(TaskFrame& frame) noexcept {
    // Everything needed afterwards is copied out first: destroy() frees `frame`.
    const std::shared_ptr<TaskStateBase> state = frame.state_;
    TaskScheduler& scheduler = *frame.scheduler_;
    frame.handle_.destroy();
    // An awaited task's error reaches its awaiter through Take, so only an unawaited one is
    // reported.
    if (state->detached && !state->awaited) {
        state->ReportIfUnobserved();
    }
    TaskFrame* const next = std::exchange(state->continuation, nullptr);
    return next ? scheduler.TransferTo(*next) : std::noop_coroutine();
}

}  // namespace engine::detail
