/*
 * Records how a task ended, rethrows its error to whoever reads the outcome, and reports a fault
 * nobody has read.
 */
#include "platform/async/TaskStateBase.h"

#include "platform/async/OperationCanceledError.h"
#include "platform/engine/SafeCall.h"

namespace engine::detail {

void TaskStateBase::Fail(std::exception_ptr error) noexcept {
    error_ = std::move(error);
    status_ = Status::Faulted;
    try {
        // Rethrowing is how the stored error's type is found: an OperationCanceledError turns the
        // fault into a cancellation.
        std::rethrow_exception(error_);
    } catch (const OperationCanceledError&) {
        status_ = Status::Canceled;
    } catch (...) {
    }
}

void TaskStateBase::Cancel(const char* why) noexcept {
    error_ = std::make_exception_ptr(OperationCanceledError(why));
    status_ = Status::Canceled;
}

void TaskStateBase::Observe() {
    if (status_ == Status::Running) {
        throw std::logic_error("the task has not completed yet");
    }
    // Set before the rethrow, so an error that reached a reader is not reported again later.
    observed_ = true;
    if (error_) {
        std::rethrow_exception(error_);
    }
}

void TaskStateBase::ReportIfUnobserved() noexcept {
    if (status_ != Status::Faulted || observed_) {
        return;
    }
    observed_ = true;
    SafeCall("async task", [this] { std::rethrow_exception(error_); });
}

}  // namespace engine::detail
