#pragma once
// A number that the editor keeps inside a range: a value read from a scene or template is
// limited to [Min, Max] as it is stored, the way the editor's sliders limit what a designer
// can enter. Code may still assign any value; it reads and writes like the plain number.
#include <algorithm>

#include "platform/engine/FieldCodec.h"

namespace CrossPromotion::Animation {

template <class T, T Min, T Max>
struct EditorRange {
    T value{};

    EditorRange() = default;
    EditorRange(T v) : value(v) {}        // NOLINT: reads like the plain number
    operator T() const { return value; }  // NOLINT: reads like the plain number

    static T Limit(T v) { return std::clamp(v, Min, Max); }
};

}  // namespace CrossPromotion::Animation

template <class T, T Min, T Max>
struct engine::FieldCodec<CrossPromotion::Animation::EditorRange<T, Min, Max>> {
    static void Read(const nlohmann::json& j,
                     CrossPromotion::Animation::EditorRange<T, Min, Max>& out, LoadContext& ctx) {
        T read{};
        FieldCodec<T>::Read(j, read, ctx);
        out.value = CrossPromotion::Animation::EditorRange<T, Min, Max>::Limit(read);
    }
};
