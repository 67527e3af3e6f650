#pragma once
// A widget's event (onClick, onValueChanged ...): listeners are delegates, so the same
// (object, method) pair or the same closure can be removed again. Listeners belong to the
// widget they were added to: a copy of a widget (an instantiated panel) starts without them,
// so a clone never calls into the original's handlers.
#include <cstddef>

#include "platform/engine/Delegate.h"
#include "platform/engine/Event.h"

namespace engine {

template <class... Args>
class UIEvent {
  public:
    using Listener = Delegate<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }
    // Moving (a list of events growing) keeps the listeners.
    UIEvent(UIEvent&&) noexcept = default;
    UIEvent& operator=(UIEvent&&) noexcept = default;

    void AddListener(Listener listener) { event_ += std::move(listener); }
    void RemoveListener(const Listener& listener) { event_ -= listener; }
    void RemoveAllListeners() { event_.Clear(); }
    // Runs a snapshot of the listeners: they may add or remove listeners while it runs.
    void Invoke(Args... args) const { event_.Invoke(args...); }
    std::size_t listenerCount() const { return event_.size(); }

  private:
    Event<Args...> event_;
};

}  // namespace engine
