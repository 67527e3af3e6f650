#pragma once
// A widget's event (onClick, onValueChanged ...). Two kinds of listeners:
//  - persistent calls, bound by a scene document to a method of a component (see
//    UICallRegistry); they are part of the widget, so a copy (an instantiated panel) keeps
//    them, pointed at the copy's own components;
//  - runtime listeners, delegates added by code; the same (object, method) pair or the same
//    closure can be removed again. They belong to the widget they were added to: a copy starts
//    without them, so a clone never calls into the original's handlers.
// Persistent calls run first, then runtime listeners, each over a snapshot of the list.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ReferenceMap.h"

namespace engine {

template <class... Args>
class UIEvent {
  public:
    using Listener = Delegate<void(Args...)>;
    struct PersistentCall {
        Handle<Component> target;
        std::string method;
        std::function<void(Component&, Args...)> call;
    };

    UIEvent() = default;
    UIEvent(const UIEvent& other) : persistent_(other.persistent_) {}
    UIEvent& operator=(const UIEvent& other) {
        persistent_ = other.persistent_;
        return *this;
    }
    // Moving (a list of events growing) keeps everything.
    UIEvent(UIEvent&&) noexcept = default;
    UIEvent& operator=(UIEvent&&) noexcept = default;

    void AddListener(Listener listener) { event_ += std::move(listener); }
    void RemoveListener(const Listener& listener) { event_ -= listener; }
    // Runtime listeners only; persistent calls stay.
    void RemoveAllListeners() { event_.Clear(); }
    std::size_t listenerCount() const { return event_.size(); }

    void AddPersistentCall(Component& target, std::string method,
                           std::function<void(Component&, Args...)> call) {
        persistent_.push_back({Handle<Component>(&target), std::move(method), std::move(call)});
    }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
    void ClearPersistentCalls() { persistent_.clear(); }
    void RemapReferences(const ReferenceMap& map) {
        for (auto& p : persistent_) {
            map.Remap(p.target);
        }
    }

    void Invoke(Args... args) const {
        const auto persistent = persistent_;
        for (const auto& p : persistent) {
            if (Component* c = p.target.get()) {
                p.call(*c, args...);
            }
        }
        event_.Invoke(args...);
    }

  private:
    std::vector<PersistentCall> persistent_;
    Event<Args...> event_;
};

}  // namespace engine
