/*
 * Carries one wait from `co_await` to resumption. await_ready skips suspension for a cancelled
 * token or a condition that already holds; otherwise Begin notes the start time and due frame and
 * registers the wait with the scheduler. Poll then reports when the wait is over, Wake resumes the
 * task, and await_resume throws an error stored on the way.
 */
#include "platform/async/AsyncWait.h"

#include <limits>
#include <utility>

#include "platform/async/OperationCanceledError.h"
#include "platform/async/TaskFrame.h"
#include "platform/async/TaskScheduler.h"

namespace engine {

namespace {
// Clock readings are sums of float frame deltas; a little slack keeps a 1 s wait at 60 frames
// per second from slipping to the 61st frame.
constexpr double kSlack = 1e-9;

// Needs `a` to be zero or more, or `max - a` itself would overflow. With a = 10 and b = max, b
// exceeds max - 10, so the result stays at max.
std::int64_t AddSaturated(std::int64_t a, std::int64_t b) {
    return b > std::numeric_limits<std::int64_t>::max() - a
               ? std::numeric_limits<std::int64_t>::max()
               : a + b;
}
}  // namespace

AsyncWait::AsyncWait(Kind kind, std::int64_t amount, std::function<bool()> until,
                     CancellationToken token)
    : kind_(kind),
      amount_(amount < 0 ? 0 : amount),
      until_(std::move(until)),
      token_(std::move(token)) {}

// `frame_` is left out, so the new object starts unregistered; moving a wait that has begun would
// leave the scheduler holding the old object.
AsyncWait::AsyncWait(AsyncWait&& other) noexcept
    : kind_(other.kind_),
      amount_(other.amount_),
      until_(std::move(other.until_)),
      token_(std::move(other.token_)),
      error_(std::move(other.error_)) {}

AsyncWait::~AsyncWait() {
    // `frame_` is set only while the wait is registered, so a wait destroyed before it completes
    // takes itself off the scheduler.
    if (frame_) {
        frame_->scheduler().RemoveWait(*this);
    }
}

bool AsyncWait::await_ready() {
    if (token_.IsCancellationRequested()) {
        error_ = std::make_exception_ptr(OperationCanceledError());
        return true;
    }
    return kind_ == Kind::Until && ConditionHolds();
}

void AsyncWait::Begin(detail::TaskFrame& frame) {
    TaskScheduler& scheduler = frame.scheduler();
    const TimeState& time = scheduler.time();
    start_ = kind_ == Kind::RealTime ? time.realTime : time.time;
    dueFrame_ = AddSaturated(time.frameCount, amount_);
    frame_ = &frame;
    scheduler.AddWait(*this);
}

void AsyncWait::await_resume() {
    if (error_) {
        std::rethrow_exception(std::exchange(error_, nullptr));
    }
}

bool AsyncWait::Poll() {
    if (token_.IsCancellationRequested()) {
        error_ = std::make_exception_ptr(OperationCanceledError());
        return true;
    }
    if (frame_->ownerGone()) {
        return true;  // the scheduler ends the task instead of resuming it
    }
    const TimeState& time = frame_->scheduler().time();
    switch (kind_) {
        case Kind::GameTime:
            return Elapsed(time.time);
        case Kind::RealTime:
            return Elapsed(time.realTime);
        case Kind::Frames:
            return time.frameCount >= dueFrame_;
        case Kind::Until:
            return ConditionHolds();
        case Kind::EndOfFrame:
            return true;
    }
    return true;
}

void AsyncWait::Wake() {
    // Cleared before resuming, because the resumed coroutine may destroy this wait and the
    // destructor must not remove it again. For the same reason, touch no member after Resume.
    detail::TaskFrame* const frame = std::exchange(frame_, nullptr);
    frame->scheduler().Resume(*frame);
}

bool AsyncWait::Elapsed(double now) const {
    return now - start_ + kSlack >= static_cast<double>(amount_) / 1000.0;
}

bool AsyncWait::ConditionHolds() {
    if (!until_) {
        return true;
    }
    try {
        return until_();
    } catch (...) {
        error_ = std::current_exception();  // thrown into the task by await_resume
        return true;
    }
}

}  // namespace engine
