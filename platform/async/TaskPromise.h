#pragma once
// The promise type of Task<T>: the common TaskFrame plus the typed result. The Task handle
// shares the result slot, not the frame.
#include <coroutine>
#include <memory>
#include <utility>

#include "platform/async/TaskFrame.h"
#include "platform/async/TaskState.h"

namespace engine {

template <class T>
class Task;

namespace detail {

template <class T>
class TaskPromise : public TaskFrame {
  public:
    Task<T> get_return_object() {
        auto state = std::make_shared<TaskState<T>>();
        Attach(std::coroutine_handle<TaskPromise>::from_promise(*this), state);
        return Task<T>(std::move(state));
    }
    template <class U = T>
    void return_value(U&& value) {
        static_cast<TaskState<T>&>(*sharedState()).SetValue(std::forward<U>(value));
    }
};

template <>
class TaskPromise<void> : public TaskFrame {
  public:
    Task<void> get_return_object();  // in Task.h, where Task<void> is complete
    void return_void() noexcept { static_cast<TaskState<void>&>(*sharedState()).SetValue(); }
};

}  // namespace detail
}  // namespace engine
