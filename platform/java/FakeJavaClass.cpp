/*
 * Forwards each operation on a class handle to the runtime, adding the handle's class name. The
 * handle holds only a runtime pointer and that name, so copies act on the same class record and
 * the runtime must outlive them. Adders return the handle itself, so definitions can be chained.
 */
#include "platform/java/FakeJavaClass.h"

#include "platform/java/FakeJavaRuntime.h"

namespace engine::java {

FakeJavaClass& FakeJavaClass::StaticAny(const std::string& method,
                                        std::function<JavaValue(const JavaArgs&)> handler) {
    // A static call has no receiver, so the wrapper drops the object that JavaOverload passes and
    // hands on the arguments alone.
    AddStatic(method, JavaOverload::Any(
                          [handler = std::move(handler)](const JavaObject&, const JavaArgs& args) {
                              return handler(args);
                          }));
    return *this;
}

FakeJavaClass& FakeJavaClass::MethodAny(const std::string& method, JavaOverload::Handler handler) {
    AddMethod(method, JavaOverload::Any(std::move(handler)));
    return *this;
}

FakeJavaClass& FakeJavaClass::StaticField(const std::string& field, JavaType type,
                                          JavaValue initial) {
    runtime_->DefineStaticField(name_, field, type, std::move(initial));
    return *this;
}

FakeJavaClass& FakeJavaClass::StaticField(const std::string& field, JavaValue initial) {
    // Read the type before the value is moved: in a single call expression the move could happen
    // first, as argument order is unspecified.
    const JavaType type = initial.Type();
    return StaticField(field, type, std::move(initial));
}

JavaValue FakeJavaClass::StaticValue(const std::string& field) const {
    return runtime_->StaticValue(name_, field);
}

void FakeJavaClass::SetStaticValue(const std::string& field, JavaValue value) const {
    runtime_->SetStaticValue(name_, field, std::move(value));
}

JavaObject FakeJavaClass::NewObject(std::string label) const {
    return runtime_->NewObject(name_, std::move(label));
}

// Const because the failure is stored in the runtime, not in the handle.
void FakeJavaClass::ThrowOnce(const std::string& member, std::string message) const {
    runtime_->ThrowOnce(name_, member, std::move(message));
}

void FakeJavaClass::ThrowAlways(const std::string& member, std::string message) const {
    runtime_->ThrowAlways(name_, member, std::move(message));
}

void FakeJavaClass::AddStatic(const std::string& method, JavaOverload overload) {
    runtime_->AddStatic(name_, method, std::move(overload));
}

void FakeJavaClass::AddMethod(const std::string& method, JavaOverload overload) {
    runtime_->AddMethod(name_, method, std::move(overload));
}

}  // namespace engine::java
