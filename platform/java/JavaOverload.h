#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/java/JavaObject.h"
#include "platform/java/JavaValue.h"

namespace engine::java {

// One callable form of a Java method: its parameter types and the C++ handler behind it.
// Handlers are shared so that a call can run after the lock that found it is released.
class JavaOverload {
  public:
    // `self` is the receiving object for instance methods and null for static and proxy ones.
    using Handler = std::function<JavaValue(const JavaObject& self, const JavaArgs& args)>;

    // A handler with its Java parameter types taken from its C++ ones:
    // [](std::int64_t ms) {...} is vibrate(long), [](std::vector<std::int64_t>, std::int32_t)
    // is vibrate(long[], int). It returns void or any type JavaValue is made from.
    template <class F>
    static JavaOverload Typed(F handler) {
        return FromFunction(std::function{std::move(handler)});
    }

    // A handler that takes whatever arguments come; chosen only when no typed overload fits.
    static JavaOverload Any(Handler handler);

    bool Accepts(const JavaArgs& args) const;
    // Lower is a closer fit: the number of raw (Any) parameters, an unlimited list last.
    int Looseness() const;
    JavaValue Invoke(const JavaObject& self, const JavaArgs& args) const {
        return (*handler_)(self, args);
    }
    // "vibrate(long[], int)", for error messages.
    std::string Describe(const std::string& name) const;
    // The same for a call's arguments: what was asked for when nothing fits.
    static std::string DescribeCall(const std::string& name, const JavaArgs& args);

  private:
    JavaOverload(std::optional<std::vector<JavaType>> parameters, Handler handler);

    template <class R, class... A>
    static JavaOverload FromFunction(std::function<R(A...)> function) {
        return JavaOverload(
            std::vector<JavaType>{JavaConvert<std::decay_t<A>>::kType...},
            [function = std::move(function)](const JavaObject&, const JavaArgs& args) {
                return Apply(function, args, std::index_sequence_for<A...>{});
            });
    }

    template <class R, class... A, std::size_t... I>
    static JavaValue Apply(const std::function<R(A...)>& function, const JavaArgs& args,
                           std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            function(args[I].template As<std::decay_t<A>>()...);
            return JavaValue();
        } else {
            return JavaValue(function(args[I].template As<std::decay_t<A>>()...));
        }
    }

    std::optional<std::vector<JavaType>> parameters_;  // none: any arguments
    std::shared_ptr<const Handler> handler_;
};

}  // namespace engine::java
