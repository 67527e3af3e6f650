#pragma once
// How an editor value is read from JSON into a member. Specialise FieldCodec<T> for new value
// types (asset references, widget enums ...). Each codec reports bad input through ctx.Fail,
// which names the file, object and field.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/LoadContext.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

template <class T, class = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& j, T& out, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) {
                ctx.Fail("expected true or false");
            }
            out = j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            if (!j.is_number_integer()) {
                ctx.Fail("expected an integer enumeration value");
            }
            out = static_cast<T>(j.get<std::underlying_type_t<T>>());
        } else if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) {
                ctx.Fail("expected an integer");
            }
            out = j.get<T>();
        } else {
            if (!j.is_number()) {
                ctx.Fail("expected a number");
            }
            out = j.get<T>();
        }
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.clear();
            return;
        }
        if (!j.is_string()) {
            ctx.Fail("expected a string");
        }
        out = j.get<std::string>();
    }
};

namespace detail {
inline std::vector<float> ReadFloats(const nlohmann::json& j, std::size_t min, std::size_t max,
                                     LoadContext& ctx) {
    if (!j.is_array() || j.size() < min || j.size() > max) {
        ctx.Fail("expected an array of " + std::to_string(min) +
                 (min == max ? "" : " to " + std::to_string(max)) + " numbers");
    }
    std::vector<float> out;
    for (const auto& v : j) {
        if (!v.is_number()) {
            ctx.Fail("expected numbers in the array");
        }
        out.push_back(v.get<float>());
    }
    return out;
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& out, LoadContext& ctx) {
        const auto v = detail::ReadFloats(j, 2, 2, ctx);
        out = {v[0], v[1]};
    }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& out, LoadContext& ctx) {
        const auto v = detail::ReadFloats(j, 2, 3, ctx);
        out = {v[0], v[1], v.size() > 2 ? v[2] : 0.0f};
    }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static void Read(const nlohmann::json& j, Quaternion& out, LoadContext& ctx) {
        const auto v = detail::ReadFloats(j, 3, 3, ctx);
        out = Quaternion::Euler(v[0], v[1], v[2]);
    }
};

// Colours are [r, g, b(, a)] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& out, LoadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Fail("expected an array");
        }
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldCodec<T>::Read(j[i], out[i], ctx);
        }
    }
};

namespace detail {
GameObject* ResolveReference(const nlohmann::json& j, LoadContext& ctx);
// A template from resources ({"template": "Prebuilds/Rock"}), for fields that are copied from.
GameObject* ResolveTemplate(const nlohmann::json& j, LoadContext& ctx);
}  // namespace detail

// References to objects or components of the same document: {"ref": "<id>"} or
// {"path": "Root/Child"}; null for none. A component reference takes the first component of
// that type on the referenced object. Resolved after the whole document is built.
// {"template": "<resource path>"} names a template instead (to instantiate, never to change).
template <class T>
struct FieldCodec<Handle<T>> {
    static void Read(const nlohmann::json& j, Handle<T>& out, LoadContext& ctx) {
        out.reset();
        if (j.is_null()) {
            return;
        }
        if (j.is_object() && j.contains("template")) {
            GameObject* source = detail::ResolveTemplate(j, ctx);
            if constexpr (std::is_same_v<T, GameObject>) {
                out = Handle<GameObject>(source);
            } else {
                T* component = source->GetComponent<T>();
                if (!component) {
                    ctx.Fail("template '" + source->name() +
                             "' has no component of the expected type");
                }
                out = Handle<T>(component);
            }
            return;
        }
        if (!j.is_object() || (!j.contains("ref") && !j.contains("path"))) {
            ctx.Fail(
                "expected a reference {\"ref\": id}, {\"path\": \"A/B\"} or "
                "{\"template\": \"Folder/Name\"}");
        }
        const std::string where = ctx.objectPath;
        const std::string field = ctx.field;
        ctx.Defer([j, &out, &ctx, where, field] {
            ctx.objectPath = where;
            ctx.field = field;
            GameObject* target = detail::ResolveReference(j, ctx);
            if constexpr (std::is_same_v<T, GameObject>) {
                out = Handle<GameObject>(target);
            } else {
                T* component = target->GetComponent<T>();
                if (!component) {
                    ctx.Fail("referenced object '" + target->name() +
                             "' has no component of the expected type");
                }
                out = Handle<T>(component);
            }
        });
    }
};

}  // namespace engine
