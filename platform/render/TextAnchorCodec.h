#pragma once
// How scenes write a text anchor: by name ("MiddleCenter") or by number. Shared by the text
// mesh and the interface's text and layout fields.
#include <span>
#include <string_view>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/NamedEnumCodec.h"
#include "platform/render/TextAnchor.h"

namespace engine {

std::span<const std::string_view> EnumNames(TextAnchor);

template <>
struct FieldCodec<TextAnchor> : NamedEnumCodec<TextAnchor> {};

}  // namespace engine
