#pragma once
// The part of every task coroutine's promise that does not depend on the result type: start and
// end of the body, the link to the runtime's task scheduler, the owner binding, and the mapping
// of the routine waits of Coroutine.h (NextFrame(), WaitForSeconds(), WaitUntil() ...) onto
// task waits, so that one vocabulary serves both kinds of coroutine.
#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/async/AsyncWait.h"
#include "platform/async/TaskStateBase.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"

namespace engine {

class TaskScheduler;

namespace detail {

class TaskFrame {
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            return Finish(self.promise());
        }
        void await_resume() const noexcept {}
    };

  public:
    // Tasks belong to the running engine and live on its main thread; making one elsewhere
    // throws std::logic_error.
    TaskFrame();
    ~TaskFrame();
    TaskFrame(const TaskFrame&) = delete;
    TaskFrame& operator=(const TaskFrame&) = delete;

    // Tasks start eagerly: the body runs inside the call up to its first real suspension.
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { state_->Fail(std::current_exception()); }

    template <class A>
    requires(!std::same_as<std::remove_cvref_t<A>, WaitAwaiter>) A && await_transform(A&& awaitable)
    const noexcept { return std::forward<A>(awaitable); }
    AsyncWait await_transform(const WaitAwaiter& routineWait) const;

    std::coroutine_handle<> handle() const { return handle_; }
    TaskScheduler& scheduler() const { return *scheduler_; }
    const std::shared_ptr<TaskStateBase>& sharedState() const { return state_; }

    void BindOwner(std::shared_ptr<const LifeToken> owner) { owner_ = std::move(owner); }
    bool ownerGone() const { return owner_ && !owner_->alive; }

  protected:
    void Attach(std::coroutine_handle<> self, std::shared_ptr<TaskStateBase> state);

  private:
    // Frees the frame, then hands control to the task awaiting this one, if any.
    static std::coroutine_handle<> Finish(TaskFrame& frame) noexcept;

    std::coroutine_handle<> handle_;
    std::shared_ptr<TaskStateBase> state_;
    std::shared_ptr<const LifeToken> owner_;
    TaskScheduler* scheduler_;
};

}  // namespace detail
}  // namespace engine
