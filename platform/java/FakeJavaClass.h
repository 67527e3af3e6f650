#pragma once
#include <functional>
#include <string>

#include "platform/java/JavaObject.h"
#include "platform/java/JavaOverload.h"
#include "platform/java/JavaValue.h"

namespace engine::java {

class FakeJavaRuntime;

// A handle for scripting one registered class; cheap to copy and to capture in handlers.
//     auto effect = java.DefineClass("android.os.VibrationEffect");
//     effect.Static("createOneShot", [effect](std::int64_t ms, std::int32_t amplitude) {
//         return effect.NewObject(fmt::format("OneShot({}, {})", ms, amplitude));
//     });
// Typed handlers take their Java parameter types from their C++ ones (std::int32_t is int,
// std::int64_t long, std::vector<std::int64_t> long[], JavaObject an object, JavaValue anything).
// A callback object the game passes in arrives as std::shared_ptr<JavaProxy>; keep it to call
// it later with FakeJavaRuntime::InvokeProxy.
class FakeJavaClass {
  public:
    FakeJavaClass(FakeJavaRuntime& runtime, std::string name)
        : runtime_(&runtime), name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    template <class F>
    FakeJavaClass& Static(const std::string& method, F handler) {
        AddStatic(method, JavaOverload::Typed(std::move(handler)));
        return *this;
    }
    // Takes any arguments; used only when no typed overload of the name fits.
    FakeJavaClass& StaticAny(const std::string& method,
                             std::function<JavaValue(const JavaArgs&)> handler);

    template <class F>
    FakeJavaClass& Method(const std::string& method, F handler) {
        AddMethod(method, JavaOverload::Typed(std::move(handler)));
        return *this;
    }
    // Takes any arguments and sees the receiving object (for per-object state in its fields).
    FakeJavaClass& MethodAny(const std::string& method, JavaOverload::Handler handler);

    FakeJavaClass& StaticField(const std::string& field, JavaType type, JavaValue initial = {});
    // The field's type is the (non-null) initial value's.
    FakeJavaClass& StaticField(const std::string& field, JavaValue initial);
    JavaValue StaticValue(const std::string& field) const;
    void SetStaticValue(const std::string& field, JavaValue value) const;

    JavaObject NewObject(std::string label = {}) const;

    void ThrowOnce(const std::string& member, std::string message) const;
    void ThrowAlways(const std::string& member, std::string message) const;

  private:
    void AddStatic(const std::string& method, JavaOverload overload);
    void AddMethod(const std::string& method, JavaOverload overload);

    FakeJavaRuntime* runtime_;
    std::string name_;
};

}  // namespace engine::java
