#pragma once
// Reads an enumeration that scenes write by name ("MiddleCenter") or by number. The enumeration
// provides `std::span<const std::string_view> EnumNames(E)`, the names of its values in value
// order (values run 0, 1, 2 ...); a codec is then `struct FieldCodec<E> : NamedEnumCodec<E> {}`.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/LoadContext.h"

namespace engine {

template <class E>
struct NamedEnumCodec {
    static void Read(const nlohmann::json& j, E& out, LoadContext& ctx) {
        const auto names = EnumNames(E{});
        if (j.is_number_integer()) {
            const auto v = j.get<long long>();
            if (v < 0 || v >= static_cast<long long>(names.size())) {
                ctx.Fail("no value " + std::to_string(v) + " (0 to " +
                         std::to_string(names.size() - 1) + ")");
            }
            out = static_cast<E>(v);
            return;
        }
        if (!j.is_string()) {
            ctx.Fail("expected a name or a number");
        }
        const std::string name = j.get<std::string>();
        std::string known;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                out = static_cast<E>(i);
                return;
            }
            known += (i ? ", " : "") + std::string(names[i]);
        }
        ctx.Fail("unknown value '" + name + "' (" + known + ")");
    }
};

}  // namespace engine
