#pragma once
#include <coroutine>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/async/TaskFrame.h"
#include "platform/async/TaskState.h"

namespace engine::detail {

// `co_await task`: suspends the awaiting task until this one has completed, then hands over
// its value or rethrows its error.
template <class T>
class TaskAwaiter {
  public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {
        if (!state_) {
            throw std::logic_error("awaiting an empty task");
        }
        if (state_->awaited) {
            throw std::logic_error("a task can be awaited only once");
        }
        state_->awaited = true;
    }
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    ~TaskAwaiter() {
        // The awaiting task was destroyed while suspended here: nobody awaits this task any
        // more, so its error (if it fails) is reported like that of a dropped task.
        if (waiting_) {
            if (state_->continuation == waiting_) {
                state_->continuation = nullptr;
            }
            state_->awaited = false;
        }
    }

    bool await_ready() const noexcept { return state_->completed(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        static_assert(std::is_base_of_v<TaskFrame, P>, "tasks are awaited inside Task coroutines");
        waiting_ = &awaiting.promise();
        state_->continuation = waiting_;
    }
    T await_resume() {
        waiting_ = nullptr;
        return state_->Take();
    }

  private:
    std::shared_ptr<TaskState<T>> state_;
    TaskFrame* waiting_ = nullptr;
};

}  // namespace engine::detail
