#pragma once
// A widget's event (onClick, onValueChanged ...). Two kinds of listeners:
//  - persistent calls, bound by a scene document to a method of a component (see
//    UICallRegistry); they are part of the widget, so a copy (an instantiated panel) keeps
//    them, pointed at the copy's own components. A call may instead name its target by a
//    scene path, looked up each time the event fires (a panel template calling the scene's
//    manager, which the template cannot reference);
//  - runtime listeners, delegates added by code; the same (object, method) pair or the same
//    closure can be removed again. They belong to the widget they were added to: a copy starts
//    without them, so a clone never calls into the original's handlers.
// Persistent calls run first, then runtime listeners, each over a snapshot of the list.
#include <cstddef>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ReferenceMap.h"

namespace engine {

namespace detail {
// The component of exactly `type` on the live object at scene path `path`, or none.
Component* FindSceneCallTarget(const std::string& path, std::type_index type);
}  // namespace detail

template <class... Args>
class UIEvent {
  public:
    using Listener = Delegate<void(Args...)>;
    struct PersistentCall {
        Handle<Component> target;
        std::string method;
        std::function<void(Component&, Args...)> call;
        std::string scenePath;  // when set, the target is looked up here at each call
        std::type_index sceneType = typeid(void);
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
    // A call on the component of `type` found at scene path `path` whenever the event fires;
    // nothing happens while no such object is live.
    void AddSceneCall(std::string path, std::type_index type, std::string method,
                      std::function<void(Component&, Args...)> call) {
        PersistentCall p{Handle<Component>(), std::move(method), std::move(call)};
        p.scenePath = std::move(path);
        p.sceneType = type;
        persistent_.push_back(std::move(p));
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
            Component* c = p.scenePath.empty()
                               ? p.target.get()
                               : detail::FindSceneCallTarget(p.scenePath, p.sceneType);
            if (c) {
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
