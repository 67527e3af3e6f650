/*
 * Gives each Java type its printed name and decides which values a parameter takes. Overload
 * matching rests on the second, while error messages for calls and casts use the first.
 */
#include "platform/java/JavaType.h"

namespace engine::java {

std::string_view JavaTypeName(JavaType type) {
    switch (type) {
        case JavaType::Null:
            return "null";
        case JavaType::Boolean:
            return "boolean";
        case JavaType::Int:
            return "int";
        case JavaType::Long:
            return "long";
        case JavaType::Float:
            return "float";
        case JavaType::Double:
            return "double";
        case JavaType::String:
            return "java.lang.String";
        case JavaType::Object:
            return "java.lang.Object";
        case JavaType::Proxy:
            return "java.lang.reflect.Proxy";
        case JavaType::LongArray:
            return "long[]";
        case JavaType::IntArray:
            return "int[]";
        case JavaType::Any:
            return "?";
    }
    // The switch has no default, so a compiler can warn about an enumerator without a name; this
    // return covers values outside the enum.
    return "?";
}

namespace {
// A new reference type must be listed here, or null will not fit its parameters.
bool IsReference(JavaType type) {
    switch (type) {
        case JavaType::String:
        case JavaType::Object:
        case JavaType::Proxy:
        case JavaType::LongArray:
        case JavaType::IntArray:
            return true;
        default:
            return false;
    }
}
}  // namespace

bool JavaTypeAccepts(JavaType parameter, JavaType value) {
    // Tested before null, since IsReference is false for Any and would turn a null argument away.
    if (parameter == JavaType::Any) {
        return true;
    }
    if (value == JavaType::Null) {
        return IsReference(parameter);
    }
    // Only an exact match is left: a Proxy value, for instance, does not fit an Object parameter.
    return parameter == value;
}

}  // namespace engine::java
