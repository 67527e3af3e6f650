#pragma once
// How scene documents write the tween settings: eases, loop types and animation types by name
// ("OutBack", "Yoyo", "PunchScale") or by number, read like the interface's enumerations.
#include <span>
#include <string_view>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenAnimationType.h"
#include "platform/ui/UIFieldCodecs.h"

namespace engine {

// The names of each enumeration's values, in value order (values run 0, 1, 2 ...).
std::span<const std::string_view> EnumNames(Ease);
std::span<const std::string_view> EnumNames(LoopType);
std::span<const std::string_view> EnumNames(TweenAnimationType);

template <>
struct FieldCodec<Ease> : NamedEnumCodec<Ease> {};
template <>
struct FieldCodec<LoopType> : NamedEnumCodec<LoopType> {};
template <>
struct FieldCodec<TweenAnimationType> : NamedEnumCodec<TweenAnimationType> {};

}  // namespace engine
