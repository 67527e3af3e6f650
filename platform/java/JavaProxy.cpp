/*
 * Keeps a table of handlers by method name and runs the one that fits an incoming call.
 * Registration and lookup share handlers_ under mutex_; Invoke copies the chosen overload while
 * locked and runs the copy afterwards.
 */
#include "platform/java/JavaProxy.h"

#include <fmt/format.h>

#include <atomic>

namespace engine::java {

namespace {
// Atomic, so proxies created on different threads still get different ids. Counting starts at 1.
std::atomic<std::int64_t> nextProxyId{1};
}

JavaProxy::JavaProxy(std::string interfaceName)
    : interfaceName_(std::move(interfaceName)), id_(nextProxyId++) {}

std::string JavaProxy::ToString() const {
    // The id is printed in hexadecimal: 26 ends the text with "$Proxy@1a".
    return fmt::format("{}$Proxy@{:x}", interfaceName_, id_);
}

void JavaProxy::OnAny(const std::string& method,
                      std::function<JavaValue(const JavaArgs&)> handler) {
    Add(method,
        JavaOverload::Any([handler = std::move(handler)](const JavaObject&, const JavaArgs& args) {
            return handler(args);
        }));
}

void JavaProxy::Add(const std::string& method, JavaOverload overload) {
    const std::lock_guard lock(mutex_);
    // A new name gets an empty set here; a known name gains another overload and keeps those it
    // had.
    handlers_[method].Add(std::move(overload));
}

JavaValue JavaProxy::Invoke(const std::string& method, const JavaArgs& args) {
    std::optional<JavaOverload> overload;
    {
        const std::lock_guard lock(mutex_);
        if (const auto found = handlers_.find(method); found != handlers_.end()) {
            overload = found->second.Find(args);
        }
    }
    // An unknown method name and a known one without a fitting overload both end up here.
    if (!overload) {
        throw JavaError(fmt::format("java.lang.NoSuchMethodError: no proxy method {}.{}",
                                    interfaceName_, JavaOverload::DescribeCall(method, args)));
    }
    // Outside the lock: a handler may register more handlers or take its time.
    return overload->Invoke(JavaObject(), args);
}

}  // namespace engine::java
