#pragma once
// Callbacks with identity. The event centre removes "the same listener" and the timer service
// cancels "the same callback", which std::function cannot express. A Delegate made from
// (target, member function) equals any other made from the same pair; a closure equals only
// copies of itself. A delegate whose target object is destroyed is never called: invoking it
// does nothing (and returns a default value).
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "platform/engine/Object.h"

namespace engine {

namespace detail {
std::uint64_t NextClosureId();

struct DelegateIdentity {
    const void* target = nullptr;           // bound object, or null for closures and free functions
    std::type_index method = typeid(void);  // type of the member-function pointer
    std::array<unsigned char, 16> bytes{};  // the member-function or function pointer bits
    std::uint64_t closure = 0;              // unique id of a closure, 0 otherwise

    bool operator==(const DelegateIdentity&) const = default;
};
}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
  public:
    Delegate() = default;

    // A closure: unique identity, shared by its copies only.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F fn)  // NOLINT: implicit, so lambdas can be passed where a delegate is expected
        : fn_(std::move(fn)) {
        id_.closure = detail::NextClosureId();
    }

    // Member function of a target. For engine objects the target's liveness is tracked.
    template <class T, class M>
    static Delegate Bind(T* target, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        static_assert(sizeof(M) <= 16);
        Delegate d;
        d.fn_ = [target, method](Args... args) -> R {
            return (target->*method)(std::forward<Args>(args)...);
        };
        d.id_.target = target;
        d.id_.method = typeid(M);
        std::memcpy(d.id_.bytes.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<Object, T>) {
            d.life_ = target->lifeToken();
        }
        return d;
    }

    // A closure whose liveness follows an owner object: never called once the owner is gone.
    // Like any closure it equals only its own copies.
    template <class F>
    static Delegate Owned(const Object& owner, F fn) {
        Delegate d(std::move(fn));
        d.life_ = owner.lifeToken();
        return d;
    }

    // A free function: equal to every delegate of the same function.
    static Delegate Function(R (*fn)(Args...)) {
        Delegate d;
        d.fn_ = fn;
        d.id_.method = typeid(fn);
        std::memcpy(d.id_.bytes.data(), &fn, sizeof(fn));
        return d;
    }

    // Whether calling it would run something: set, and its target (if any) still alive.
    bool callable() const { return fn_ && (!life_ || life_->alive); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool targetDestroyed() const { return life_ && !life_->alive; }

    R operator()(Args... args) const {
        if (!callable()) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return fn_(std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const {
        return static_cast<bool>(fn_) == static_cast<bool>(other.fn_) && id_ == other.id_;
    }

  private:
    std::function<R(Args...)> fn_;
    detail::DelegateIdentity id_;
    std::shared_ptr<const LifeToken> life_;
};

}  // namespace engine
