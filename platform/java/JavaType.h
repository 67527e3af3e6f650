#pragma once
#include <string_view>

namespace engine::java {

// The Java-side type of a value or of a declared parameter. Null is only ever the type of a value;
// Any is only ever the type of a parameter (a handler that wants the raw value).
enum class JavaType {
    Null,
    Boolean,
    Int,
    Long,
    Float,
    Double,
    String,
    Object,
    Proxy,
    LongArray,
    IntArray,
    Any,
};

// The Java spelling ("int", "long[]", "java.lang.String", ...) used in logs and error messages.
std::string_view JavaTypeName(JavaType type);

// Whether a parameter of type `parameter` takes a value of type `value`. Java's null fits every
// reference type but no primitive; int and long never convert into each other, so overloads that
// differ only there stay apart.
bool JavaTypeAccepts(JavaType parameter, JavaType value);

}  // namespace engine::java
