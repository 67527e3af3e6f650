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
    } catch (const std::exception& error) {
        Debug::LogException(error, component.ToString() + "." + std::string(origin));
    } catch (...) {
        Debug::LogError(component.ToString() + "." + std::string(origin) + ": unknown error");
    }
}

}  // namespace engine
