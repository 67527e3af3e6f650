#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/java/JavaError.h"
#include "platform/java/JavaObjectRef.h"
#include "platform/java/JavaType.h"

namespace engine::java {

class JavaProxy;
class JavaValue;
using JavaArgs = std::vector<JavaValue>;

// How a C++ type maps onto a Java value: its Java type (`kType`) and the strict read
// `From(value)`. Specialised below for the built-in types and next to each bridge class.
template <class T>
struct JavaConvert;

// One value crossing the bridge: an argument, a result or a field. int32 and int64 are kept
// apart (as Java's int and long), because the Java side picks overloads by argument types.
class JavaValue {
  public:
    JavaValue() = default;  // Java's null
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : storage_(value) {}
    JavaValue(std::int32_t value) : storage_(value) {}
    JavaValue(std::int64_t value) : storage_(value) {}
    JavaValue(float value) : storage_(value) {}
    JavaValue(double value) : storage_(value) {}
    JavaValue(const char* value) : storage_(std::string(value)) {}
    JavaValue(std::string value) : storage_(std::move(value)) {}
    JavaValue(std::vector<std::int64_t> value) : storage_(std::move(value)) {}
    JavaValue(std::vector<std::int32_t> value) : storage_(std::move(value)) {}
    JavaValue(JavaObjectRef value);
    JavaValue(std::shared_ptr<JavaProxy> proxy);
    template <class P, class = std::enable_if_t<std::is_convertible_v<P*, JavaProxy*>>>
    JavaValue(std::shared_ptr<P> proxy) : JavaValue(std::shared_ptr<JavaProxy>(std::move(proxy))) {}

    JavaType Type() const;
    bool IsNull() const { return Type() == JavaType::Null; }

    // The value as T, exactly as stored: reading a long as int is an error, as it is in Java.
    template <class T>
    T As() const {
        return JavaConvert<T>::From(*this);
    }

    // The stored alternative, or null when the value holds something else.
    template <class T>
    const T* Peek() const {
        return std::get_if<T>(&storage_);
    }

    // The error for reading this value as `wanted`.
    JavaError CastError(JavaType wanted) const;

    // Java-literal text for logs: 5, 5L, 1.5f, "text", long[]{0, 20}, null, the object's text.
    std::string ToString() const;

    bool operator==(const JavaValue& other) const;

  private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                 JavaObjectRef, std::vector<std::int64_t>, std::vector<std::int32_t>,
                 std::shared_ptr<JavaProxy>>
        storage_;
};

// A type stored as itself; reference types (`Nullable`) read Java's null as their empty value.
template <class T, JavaType Type, bool Nullable>
struct JavaConvertStored {
    static constexpr JavaType kType = Type;
    static T From(const JavaValue& value) {
        if (const T* stored = value.Peek<T>()) {
            return *stored;
        }
        if (Nullable && value.IsNull()) {
            return T{};
        }
        throw value.CastError(kType);
    }
};

template <>
struct JavaConvert<bool> : JavaConvertStored<bool, JavaType::Boolean, false> {};
template <>
struct JavaConvert<std::int32_t> : JavaConvertStored<std::int32_t, JavaType::Int, false> {};
template <>
struct JavaConvert<std::int64_t> : JavaConvertStored<std::int64_t, JavaType::Long, false> {};
template <>
struct JavaConvert<float> : JavaConvertStored<float, JavaType::Float, false> {};
template <>
struct JavaConvert<double> : JavaConvertStored<double, JavaType::Double, false> {};
// A null string reads as "": use std::optional<std::string> where null must stay visible.
template <>
struct JavaConvert<std::string> : JavaConvertStored<std::string, JavaType::String, true> {};
template <>
struct JavaConvert<std::vector<std::int64_t>>
    : JavaConvertStored<std::vector<std::int64_t>, JavaType::LongArray, true> {};
template <>
struct JavaConvert<std::vector<std::int32_t>>
    : JavaConvertStored<std::vector<std::int32_t>, JavaType::IntArray, true> {};
template <>
struct JavaConvert<std::shared_ptr<JavaProxy>>
    : JavaConvertStored<std::shared_ptr<JavaProxy>, JavaType::Proxy, true> {};

template <>
struct JavaConvert<std::optional<std::string>> {
    static constexpr JavaType kType = JavaType::String;
    static std::optional<std::string> From(const JavaValue& value) {
        if (value.IsNull()) {
            return std::nullopt;
        }
        return JavaConvert<std::string>::From(value);
    }
};

// The raw value, whatever its type.
template <>
struct JavaConvert<JavaValue> {
    static constexpr JavaType kType = JavaType::Any;
    static JavaValue From(const JavaValue& value) { return value; }
};

// A call's result as T; void drops it.
template <class T>
T FromJava(const JavaValue& value) {
    if constexpr (!std::is_void_v<T>) {
        return value.As<T>();
    }
}

}  // namespace engine::java
