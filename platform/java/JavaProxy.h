#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/java/JavaOverloadSet.h"
#include "platform/java/JavaValue.h"

namespace engine::java {

// A C++ object that implements a Java interface, so that the Java side can call back into the
// game. Callbacks arrive on whatever thread the Java side uses; handlers must be ready for that.
// Handle it as std::shared_ptr: the Java side keeps a proxy alive for as long as it holds it.
//
// Either subclass it and override Invoke, or register handlers by method name:
//     auto callback = std::make_shared<JavaProxy>("com.example.Callback");
//     callback->On("onAdError", [](std::int32_t code, std::string message) {...});
class JavaProxy {
  public:
    explicit JavaProxy(std::string interfaceName);
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    const std::string& InterfaceName() const { return interfaceName_; }
    std::int64_t Id() const { return id_; }
    std::string ToString() const;

    // A handler for `method`, with Java parameter types taken from its C++ ones; several
    // handlers under one name are overloads. May be called while callbacks arrive.
    template <class F>
    void On(const std::string& method, F handler) {
        Add(method, JavaOverload::Typed(std::move(handler)));
    }
    void OnAny(const std::string& method, std::function<JavaValue(const JavaArgs&)> handler);

    // Runs the Java side's call of `method`. Without a fitting handler it raises JavaError, as
    // an unimplemented interface method does on the device.
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args);

  private:
    void Add(const std::string& method, JavaOverload overload);

    const std::string interfaceName_;
    const std::int64_t id_;
    std::mutex mutex_;
    std::map<std::string, JavaOverloadSet> handlers_;
};

}  // namespace engine::java
