#pragma once
#include <utility>

namespace engine {

// A member that belongs to one live component and is never copied with it. Instantiating a
// template copies the editor values of a component; its simulation state (bodies, fixtures,
// contact bookkeeping) must start empty in the copy.
template <class T>
class Transient {
  public:
    Transient() = default;
    Transient(const Transient&) : value_() {}
    Transient& operator=(const Transient&) { return *this; }
    Transient(Transient&&) noexcept : value_() {}
    Transient& operator=(Transient&&) noexcept { return *this; }

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

  private:
    T value_{};
};

}  // namespace engine
