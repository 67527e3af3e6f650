#pragma once
// How scene documents write the module's own enumerations: by name ("GetRewardPanel",
// "SlideList", "FLOAT") or by number. Included by every file that reads such a field.
#include "cross_promotion/ui/CrossPromotionShowType.h"
#include "cross_promotion/ui/IconEntryType.h"
#include "cross_promotion/ui/UIPanelName.h"
#include "platform/ui/UIFieldCodecs.h"

std::span<const std::string_view> EnumNames(CrossPromotionShowType);

template <>
struct engine::FieldCodec<UIPanelName> : engine::NamedEnumCodec<UIPanelName> {};
template <>
struct engine::FieldCodec<IconEntryType> : engine::NamedEnumCodec<IconEntryType> {};
template <>
struct engine::FieldCodec<CrossPromotionShowType> : engine::NamedEnumCodec<CrossPromotionShowType> {
};
