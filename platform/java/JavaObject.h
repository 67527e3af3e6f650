#pragma once
#include <cstdint>
#include <string>

#include "platform/java/JavaObjectRef.h"
#include "platform/java/JavaValue.h"

namespace engine::java {

// A reference to a Java object, as handed out by the Java side (a method's result or a field).
// It may be Java's null: every call through a null reference raises MissingObjectError.
// Copies name the same object; equality is identity. Safe to use from any thread.
class JavaObject {
  public:
    JavaObject() = default;  // null
    explicit JavaObject(JavaObjectRef ref) : ref_(std::move(ref)) {}

    bool IsNull() const { return ref_.id == 0; }
    explicit operator bool() const { return !IsNull(); }
    std::int64_t Id() const { return ref_.id; }
    const std::string& ClassName() const { return ref_.className; }
    const JavaObjectRef& Ref() const { return ref_; }

    // The object's text: its label when the Java side gave it one, else "class@id"; "null".
    std::string ToString() const;

    // Calls an instance method; the overload is chosen by the argument types.
    template <class T = void, class... Args>
    T Call(const std::string& method, Args&&... args) const {
        return CallWith<T>(method, JavaArgs{JavaValue(std::forward<Args>(args))...});
    }
    // The same with the arguments already collected.
    template <class T = void>
    T CallWith(const std::string& method, const JavaArgs& args) const {
        return FromJava<T>(Invoke(method, args));
    }

    // Reads or writes an instance field declared with T's Java type.
    template <class T>
    T Get(const std::string& field) const {
        return FromJava<T>(Read(field, JavaConvert<T>::kType));
    }
    template <class T>
    void Set(const std::string& field, const T& value) const {
        Write(field, JavaConvert<T>::kType, JavaValue(value));
    }

    operator JavaValue() const { return JavaValue(ref_); }  // NOLINT: passed as an argument
    bool operator==(const JavaObject& other) const { return ref_.id == other.ref_.id; }

  private:
    JavaValue Invoke(const std::string& method, const JavaArgs& args) const;
    JavaValue Read(const std::string& field, JavaType type) const;
    void Write(const std::string& field, JavaType type, const JavaValue& value) const;
    void RequireObject(const std::string& member) const;

    JavaObjectRef ref_;
};

template <>
struct JavaConvert<JavaObject> {
    static constexpr JavaType kType = JavaType::Object;
    static JavaObject From(const JavaValue& value) {
        if (const JavaObjectRef* ref = value.Peek<JavaObjectRef>()) {
            return JavaObject(*ref);
        }
        if (value.IsNull()) {
            return JavaObject();
        }
        throw value.CastError(kType);
    }
};

}  // namespace engine::java
