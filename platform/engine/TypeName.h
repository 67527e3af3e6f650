#pragma once
// Explicit type names for messages and object texts. Demangled RTTI differs between compilers
// and carries namespaces the game does not print, so every name the game shows comes from here:
// a class declares `static constexpr std::string_view kTypeName = "Full.Name";` (and optionally
// `kShortName`), and built-in types have fixed names.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <class T>
concept HasTypeName = requires {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
};

// Class templates whose name depends on their arguments provide a static FullTypeName().
template <class T>
concept HasTypeNameFunction = requires {
    { T::FullTypeName() } -> std::convertible_to<std::string>;
};

template <class T>
std::string TypeName();

namespace detail {
template <class T>
struct BuiltinTypeName {
    static std::string get() {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, bool>) {
            return "bool";
        } else if constexpr (std::is_same_v<U, int>) {
            return "int";
        } else if constexpr (std::is_same_v<U, std::int64_t>) {
            return "long";
        } else if constexpr (std::is_same_v<U, float>) {
            return "float";
        } else if constexpr (std::is_same_v<U, double>) {
            return "double";
        } else if constexpr (std::is_same_v<U, std::string> ||
                             std::is_same_v<U, std::string_view>) {
            return "string";
        } else if constexpr (HasTypeName<U>) {
            return std::string(U::kTypeName);
        } else if constexpr (HasTypeNameFunction<U>) {
            return U::FullTypeName();
        } else {
            static_assert(HasTypeName<U> || HasTypeNameFunction<U>,
                          "declare kTypeName (or FullTypeName()) on this type");
            return {};
        }
    }
};
}  // namespace detail

// Full (namespace-qualified) name, e.g. "CrossPromotion.Network.HttpManager".
template <class T>
std::string TypeName() {
    return detail::BuiltinTypeName<T>::get();
}

// Plain class name: the part after the last '.'.
template <class T>
std::string ShortTypeName() {
    const std::string full = TypeName<T>();
    const auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

// "A, B, C" of a parameter pack, for generic type names such as "CallBack<bool, string>".
template <class... Ts>
std::string TypeNameList() {
    std::string out;
    ((out += (out.empty() ? "" : ", ") + TypeName<Ts>()), ...);
    return out;
}

}  // namespace engine
