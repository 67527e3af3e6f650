/*
 * Stores a task's value next to its status; reading through Peek or Take first goes through
 * Observe, which throws while the task runs and rethrows its error.
 */
#pragma once
// A task's outcome together with its value (see TaskStateBase).
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/async/TaskStateBase.h"

namespace engine::detail {

template <class T>
class TaskState : public TaskStateBase {
  public:
    static_assert(!std::is_reference_v<T>, "a task cannot yield a reference");

    template <class U>
    void SetValue(U&& value) {
        // Stored before Succeed: if constructing the value throws, the task still counts as
        // running and can fail instead.
        value_.emplace(std::forward<U>(value));
        Succeed();
    }
    const T& Peek() {
        Observe();
        return *value_;
    }
    T Take() {
        Observe();
        return std::move(*value_);
    }

  private:
    std::optional<T> value_;
};

template <>
class TaskState<void> : public TaskStateBase {
  public:
    void SetValue() noexcept { Succeed(); }
    void Peek() { Observe(); }
    void Take() { Observe(); }
};

}  // namespace engine::detail
