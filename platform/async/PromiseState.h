/*
 * Adds the typed value to the promise's base: SetResult stores it through Complete, and once the
 * promise has completed Get copies it out or rethrows the stored error.
 */
#pragma once
// A promise's shared state together with its value (see PromiseStateBase).
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/async/PromiseStateBase.h"

namespace engine::detail {

template <class T>
class PromiseState : public PromiseStateBase {
  public:
    static_assert(std::is_copy_constructible_v<T>,
                  "a promise hands a copy of its value to every awaiter");
    using PromiseStateBase::PromiseStateBase;

    template <class U>
    bool SetResult(U&& value) {
        return Complete([&] { value_.emplace(std::forward<U>(value)); });
    }
    // Only after completion: value_ is read without the lock and would still be empty before it.
    T Get() const {
        RethrowIfFailed();
        return *value_;
    }

  private:
    std::optional<T> value_;
};

template <>
class PromiseState<void> : public PromiseStateBase {
  public:
    using PromiseStateBase::PromiseStateBase;

    bool SetResult() {
        return Complete([] {});
    }
    void Get() const { RethrowIfFailed(); }
};

}  // namespace engine::detail
