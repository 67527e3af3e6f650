#pragma once
// The outcome of a task, shared by the Task handle, the awaiter and the running coroutine. It
// outlives the coroutine frame (which is freed as soon as the body ends), so a task can be
// awaited or read after its coroutine is gone without touching freed memory. Main thread only.
#include <exception>

namespace engine::detail {

class TaskFrame;

class TaskStateBase {
  public:
    enum class Status { Running, Succeeded, Faulted, Canceled };

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;

    Status status() const { return status_; }
    bool completed() const { return status_ != Status::Running; }

    // Sorts an escaped exception into cancelled or faulted.
    void Fail(std::exception_ptr error) noexcept;
    void Cancel(const char* why) noexcept;

    // Marks the outcome as seen (by an await or Result) and rethrows a failure.
    void Observe();
    // A fault nobody has seen or will see goes to the error log, once.
    void ReportIfUnobserved() noexcept;

    TaskFrame* frame = nullptr;         // the coroutine, while its body has not ended
    TaskFrame* continuation = nullptr;  // the task suspended in `co_await` on this one
    bool awaited = false;               // a task may be awaited once
    bool detached = false;              // no handle left: faults are reported when they happen

  protected:
    void Succeed() noexcept { status_ = Status::Succeeded; }

  private:
    Status status_ = Status::Running;
    std::exception_ptr error_;
    bool observed_ = false;
};

}  // namespace engine::detail
