#pragma once
// Delivers one event to the handlers of an object. Handlers may destroy or deactivate objects
// (their own included) while the event runs, so every call is re-checked through a handle, and
// a throwing handler is logged without stopping the others.
#include <exception>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace engine::ExecuteEvents {

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) {
            return true;
        }
    }
    return false;
}

// The object itself or its nearest parent with an enabled handler; null when none.
template <class Handler>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* go = object; go; go = go->parent()) {
        if (HasHandler<Handler>(*go)) {
            return go;
        }
    }
    return nullptr;
}

// Calls `call(handler)` on every enabled handler of `object`; true when there was one.
template <class Handler, class F>
bool Execute(GameObject* object, F&& call) {
    if (!object) {
        return false;
    }
    std::vector<Handle<Component>> handlers;
    for (const auto& c : object->components()) {
        if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) {
            handlers.emplace_back(c.get());
        }
    }
    for (const auto& h : handlers) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled()) {
            continue;
        }
        try {
            call(*dynamic_cast<Handler*>(c));
        } catch (...) {
            Debug::LogCaughtException(c->ToString() + " (pointer event)");
        }
    }
    return !handlers.empty();
}

// Executes on the nearest object up the hierarchy that handles the event; returns it (empty
// when none handled it, or the handler destroyed it).
template <class Handler, class F>
Handle<GameObject> ExecuteHierarchy(GameObject* object, F&& call) {
    const Handle<GameObject> target(GetEventHandler<Handler>(object));
    if (target) {
        Execute<Handler>(target.get(), call);
    }
    return target;
}

}  // namespace engine::ExecuteEvents
