/*
 * Supplies the text anchor names.
 */
#include "platform/render/TextAnchorCodec.h"

#include <array>

namespace engine {

namespace {
// The order must follow the enum's values: entry 4 is "MiddleCenter", as TextAnchor::MiddleCenter
// is 4.
constexpr std::array<std::string_view, 9> kTextAnchorNames = {
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}  // namespace

std::span<const std::string_view> EnumNames(TextAnchor) {
    return kTextAnchorNames;
}

}  // namespace engine
