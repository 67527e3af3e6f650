/*
 * Supplies the names of the tween enums as text, one table for each enum. A name's position is its
 * enumerator's number, so TweenAnimationType::Fade, which is 3, finds "Fade" at index 3. The
 * argument of EnumNames only selects the overload, and the spans stay valid because the tables are
 * constants that last as long as the program.
 */
#include "platform/tween/TweenFieldCodecs.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, 31> kEaseNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};
// This ties the table's length to the last enumerator, here 30 for 31 names. It does not notice
// two names swapped, so a new enumerator needs its name at the same position.
static_assert(static_cast<std::size_t>(Ease::InOutBounce) + 1 == kEaseNames.size());

constexpr std::array<std::string_view, 3> kLoopTypeNames = {"Restart", "Yoyo", "Incremental"};
static_assert(static_cast<std::size_t>(LoopType::Incremental) + 1 == kLoopTypeNames.size());

constexpr std::array<std::string_view, 5> kAnimationTypeNames = {"Move", "LocalMove", "Scale",
                                                                 "Fade", "PunchScale"};
static_assert(static_cast<std::size_t>(TweenAnimationType::PunchScale) + 1 ==
              kAnimationTypeNames.size());
}  // namespace

std::span<const std::string_view> EnumNames(Ease) {
    return kEaseNames;
}
std::span<const std::string_view> EnumNames(LoopType) {
    return kLoopTypeNames;
}
std::span<const std::string_view> EnumNames(TweenAnimationType) {
    return kAnimationTypeNames;
}

}  // namespace engine
