/*
 * Forwards static calls and static field access to the one shared FakeJavaRuntime. An instance
 * holds only the class name and passes it along each time.
 */
#include "platform/java/JavaClass.h"

#include "platform/java/FakeJavaRuntime.h"

namespace engine::java {

JavaClass::JavaClass(std::string name) : name_(std::move(name)) {
    // Uses name_, not the parameter, which has already been moved from; if this throws, no
    // JavaClass object comes to exist.
    FakeJavaRuntime::Instance().RequireClass(name_);
}

JavaValue JavaClass::Invoke(const std::string& method, const JavaArgs& args) const {
    return FakeJavaRuntime::Instance().CallStatic(name_, method, args);
}

JavaValue JavaClass::Read(const std::string& field, JavaType type) const {
    return FakeJavaRuntime::Instance().GetStatic(name_, field, type);
}

void JavaClass::Write(const std::string& field, JavaType type, const JavaValue& value) const {
    FakeJavaRuntime::Instance().SetStatic(name_, field, type, value);
}

}  // namespace engine::java
