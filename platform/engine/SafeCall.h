#pragma once
#include <exception>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"

namespace engine {

// Runs one engine callback of a component: an error it throws is logged with its origin
// ("Ball (Ball).OnCollisionEnter2D: ...") and stops only that callback, never the frame.
template <class F>
void SafeCall(const Component& component, std::string_view origin, F&& call) {
    try {
        call();
    } catch (...) {
        Debug::LogCaughtException(component.ToString() + "." + std::string(origin));
    }
}

// The same for a callback that belongs to no component (a posted action, a hook, a scene
// event): anything it throws is logged as "origin: ..." and stops only that callback.
template <class F>
void SafeCall(std::string_view origin, F&& call) {
    try {
        call();
    } catch (...) {
        Debug::LogCaughtException(origin);
    }
}

}  // namespace engine
