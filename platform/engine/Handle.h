#pragma once
#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"

namespace engine {

// Weak reference to an engine object. Reads as empty once the target is destroyed, so a stored
// reference can never dangle ("if the object exists" is `if (handle)`). Main thread only.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: reads like assigning null
    Handle(T* target)          // NOLINT: implicit from a live object, like the engine's references
        : target_(target), life_(target ? target->lifeToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other)  // NOLINT: upcast
        : Handle(static_cast<T*>(other.get())) {}

    T* get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        target_ = nullptr;
        life_.reset();
    }

    // Two handles are equal when they name the same live target, or are both empty.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    // The raw target even if destroyed; only for identity (never dereferenced).
    const void* identity() const { return target_; }

  private:
    T* target_ = nullptr;
    std::shared_ptr<const LifeToken> life_;
};

// Downcast of a live handle; empty when the target is not a U.
template <class U, class T>
Handle<U> HandleCast(const Handle<T>& h) {
    return Handle<U>(dynamic_cast<U*>(h.get()));
}

}  // namespace engine
