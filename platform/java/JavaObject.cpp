/*
 * Sends instance calls and field access to the shared runtime, once the reference is known to name
 * an object. The header's templates convert arguments and results around these untyped methods.
 */
#include "platform/java/JavaObject.h"

#include "platform/java/FakeJavaRuntime.h"
#include "platform/java/MissingObjectError.h"

namespace engine::java {

std::string JavaObject::ToString() const {
    // Going through JavaValue turns a reference with id 0 into Java's null, so it prints as "null"
    // even if it carries a class name.
    return JavaValue(ref_).ToString();
}

void JavaObject::RequireObject(const std::string& member) const {
    if (IsNull()) {
        throw MissingObjectError("'" + member + "' used on a null Java object reference");
    }
}

JavaValue JavaObject::Invoke(const std::string& method, const JavaArgs& args) const {
    RequireObject(method);
    return FakeJavaRuntime::Instance().Call(*this, method, args);
}

JavaValue JavaObject::Read(const std::string& field, JavaType type) const {
    RequireObject(field);
    return FakeJavaRuntime::Instance().Get(*this, field, type);
}

void JavaObject::Write(const std::string& field, JavaType type, const JavaValue& value) const {
    RequireObject(field);
    FakeJavaRuntime::Instance().Set(*this, field, type, value);
}

}  // namespace engine::java
