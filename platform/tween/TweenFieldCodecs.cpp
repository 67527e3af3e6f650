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
static_assert(static_cast<int>(Ease::InOutBounce) + 1 == kEaseNames.size());

constexpr std::array<std::string_view, 3> kLoopTypeNames = {"Restart", "Yoyo", "Incremental"};

constexpr std::array<std::string_view, 5> kAnimationTypeNames = {"Move", "LocalMove", "Scale",
                                                                 "Fade", "PunchScale"};
static_assert(static_cast<int>(TweenAnimationType::PunchScale) + 1 == kAnimationTypeNames.size());
}  // namespace

std::span<const std::string_view> TweenEnumNames(Ease) {
    return kEaseNames;
}
std::span<const std::string_view> TweenEnumNames(LoopType) {
    return kLoopTypeNames;
}
std::span<const std::string_view> TweenEnumNames(TweenAnimationType) {
    return kAnimationTypeNames;
}

namespace detail {
int ReadEnumIndex(const nlohmann::json& j, std::span<const std::string_view> names,
                  LoadContext& ctx) {
    std::string known;
    for (std::size_t i = 0; i < names.size(); ++i) {
        known += (i ? ", " : "") + std::string(names[i]);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        if (v < 0 || v >= static_cast<long long>(names.size())) {
            ctx.Fail("no value " + std::to_string(v) + " (0 to " +
                     std::to_string(names.size() - 1) + ")");
        }
        return static_cast<int>(v);
    }
    if (!j.is_string()) {
        ctx.Fail("expected a name or a number (" + known + ")");
    }
    const std::string name = j.get<std::string>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    ctx.Fail("unknown value '" + name + "' (" + known + ")");
}
}  // namespace detail

}  // namespace engine
