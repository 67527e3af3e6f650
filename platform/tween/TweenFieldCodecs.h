#pragma once
// How scene documents write the tween settings: eases, loop types and animation types by name
// ("OutBack", "Yoyo", "PunchScale") or by number.
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/FieldCodec.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenAnimationType.h"

namespace engine {

// The names of each enumeration's values, in value order (values run 0, 1, 2 ...).
std::span<const std::string_view> TweenEnumNames(Ease);
std::span<const std::string_view> TweenEnumNames(LoopType);
std::span<const std::string_view> TweenEnumNames(TweenAnimationType);

namespace detail {
// The index of `j` (a name or a number) among `names`; fails the load naming the known values.
int ReadEnumIndex(const nlohmann::json& j, std::span<const std::string_view> names,
                  LoadContext& ctx);
}  // namespace detail

template <class E>
struct TweenEnumCodec {
    static void Read(const nlohmann::json& j, E& out, LoadContext& ctx) {
        out = static_cast<E>(detail::ReadEnumIndex(j, TweenEnumNames(E{}), ctx));
    }
};

template <>
struct FieldCodec<Ease> : TweenEnumCodec<Ease> {};
template <>
struct FieldCodec<LoopType> : TweenEnumCodec<LoopType> {};
template <>
struct FieldCodec<TweenAnimationType> : TweenEnumCodec<TweenAnimationType> {};

}  // namespace engine
