/*
 * Turns the JSON of a scene document into interface values: enumeration names, padding, and the
 * calls bound to widget events. The name tables feed the shared enumeration codec through
 * EnumNames. For a call, the event codec in the header runs CallTargetType first, then CallMethod
 * and CallArgument, and uses the results to find the registered function; SceneTargetPath then
 * decides whether the target is looked up when the event fires or resolved by ResolveCallTarget in
 * a deferred step. Bad input ends in ctx.Fail, and the code after such a call counts on it not
 * returning.
 */
#include "platform/ui/UIFieldCodecs.h"

#include <array>
#include <limits>

namespace engine {

namespace {
// In these tables a name's position is its value, so "WorldSpace" stands for 2. Keep them in step
// with the enumerations: a name inserted in the middle would shift the meaning of the names after
// it.
constexpr std::array<std::string_view, 3> kRenderModeNames = {"ScreenSpaceOverlay",
                                                              "ScreenSpaceCamera", "WorldSpace"};
constexpr std::array<std::string_view, 3> kScaleModeNames = {
    "ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize"};
constexpr std::array<std::string_view, 3> kScreenMatchModeNames = {"MatchWidthOrHeight", "Expand",
                                                                   "Shrink"};
constexpr std::array<std::string_view, 4> kImageTypeNames = {"Simple", "Sliced", "Tiled", "Filled"};
constexpr std::array<std::string_view, 5> kFillMethodNames = {"Horizontal", "Vertical", "Radial90",
                                                              "Radial180", "Radial360"};
constexpr std::array<std::string_view, 4> kSliderDirectionNames = {"LeftToRight", "RightToLeft",
                                                                   "BottomToTop", "TopToBottom"};
constexpr std::array<std::string_view, 3> kMovementTypeNames = {"Unrestricted", "Elastic",
                                                                "Clamped"};
constexpr std::array<std::string_view, 10> kContentTypeNames = {
    "Standard", "Autocorrected", "IntegerNumber", "DecimalNumber", "Alphanumeric",
    "Name",     "EmailAddress",  "Password",      "Pin",           "Custom"};
constexpr std::array<std::string_view, 3> kLineTypeNames = {"SingleLine", "MultiLineSubmit",
                                                            "MultiLineNewline"};
constexpr std::array<std::string_view, 3> kFitModeNames = {"Unconstrained", "MinSize",
                                                           "PreferredSize"};
constexpr std::array<std::string_view, 4> kGridCornerNames = {"UpperLeft", "UpperRight",
                                                              "LowerLeft", "LowerRight"};
constexpr std::array<std::string_view, 2> kGridAxisNames = {"Horizontal", "Vertical"};
constexpr std::array<std::string_view, 3> kGridConstraintNames = {"Flexible", "FixedColumnCount",
                                                                  "FixedRowCount"};
// Here too the order carries the value: "PointerClick" is 4 and "Cancel" is 16.
constexpr std::array<std::string_view, 17> kEventTriggerTypeNames = {"PointerEnter",
                                                                     "PointerExit",
                                                                     "PointerDown",
                                                                     "PointerUp",
                                                                     "PointerClick",
                                                                     "Drag",
                                                                     "Drop",
                                                                     "Scroll",
                                                                     "UpdateSelected",
                                                                     "Select",
                                                                     "Deselect",
                                                                     "Move",
                                                                     "InitializePotentialDrag",
                                                                     "BeginDrag",
                                                                     "EndDrag",
                                                                     "Submit",
                                                                     "Cancel"};
}  // namespace

// The unnamed parameter just selects the overload by its type; its value is not used. The returned
// span views a constant with static lifetime, so callers may keep it.
std::span<const std::string_view> EnumNames(EventTriggerType) {
    return kEventTriggerTypeNames;
}

std::span<const std::string_view> EnumNames(RenderMode) {
    return kRenderModeNames;
}
std::span<const std::string_view> EnumNames(ScaleMode) {
    return kScaleModeNames;
}
std::span<const std::string_view> EnumNames(ScreenMatchMode) {
    return kScreenMatchModeNames;
}
std::span<const std::string_view> EnumNames(ImageType) {
    return kImageTypeNames;
}
std::span<const std::string_view> EnumNames(FillMethod) {
    return kFillMethodNames;
}
std::span<const std::string_view> EnumNames(SliderDirection) {
    return kSliderDirectionNames;
}
std::span<const std::string_view> EnumNames(MovementType) {
    return kMovementTypeNames;
}
std::span<const std::string_view> EnumNames(ContentType) {
    return kContentTypeNames;
}
std::span<const std::string_view> EnumNames(LineType) {
    return kLineTypeNames;
}
std::span<const std::string_view> EnumNames(FitMode) {
    return kFitModeNames;
}
std::span<const std::string_view> EnumNames(GridCorner) {
    return kGridCornerNames;
}
std::span<const std::string_view> EnumNames(GridAxis) {
    return kGridAxisNames;
}
std::span<const std::string_view> EnumNames(GridConstraint) {
    return kGridConstraintNames;
}

void FieldCodec<RectOffset>::Read(const nlohmann::json& j, RectOffset& out, LoadContext& ctx) {
    // Rejects fractions and quoted numbers: 10 passes, 10.0 and "10" do not.
    auto side = [&](const nlohmann::json& v) {
        if (!v.is_number_integer()) {
            ctx.Fail("padding must be whole numbers");
        }
        return v.get<int>();
    };
    if (j.is_array()) {
        if (j.size() != 4) {
            ctx.Fail("padding as an array is [left, right, top, bottom]");
        }
        // The order is left, right, top, bottom, not clockwise: [10, 20, 5, 0] gives left 10,
        // right 20, top 5 and bottom 0.
        out = {side(j[0]), side(j[1]), side(j[2]), side(j[3])};
        return;
    }
    if (!j.is_object()) {
        ctx.Fail("expected padding {\"left\", \"right\", \"top\", \"bottom\"}");
    }
    // Sides that are not named keep the value already in out, so {"left": 10} changes the left
    // side alone and {} changes nothing.
    for (const auto& [key, value] : j.items()) {
        if (key == "left") {
            out.left = side(value);
        } else if (key == "right") {
            out.right = side(value);
        } else if (key == "top") {
            out.top = side(value);
        } else if (key == "bottom") {
            out.bottom = side(value);
        } else {
            // A misspelt side is an error instead of being skipped, which would leave the padding
            // silently unchanged.
            ctx.Fail("unknown padding side '" + key + "'");
        }
    }
}

namespace detail {

// Checks that the three required keys are present, which lets CallMethod and the event codec read
// them with at() afterwards. The result refers to the registry's entry, and the event codec's
// deferred step holds on to that reference.
const TypeInfo& CallTargetType(const nlohmann::json& call, LoadContext& ctx) {
    if (!call.is_object() || !call.contains("target") || !call.contains("component") ||
        !call.contains("method")) {
        ctx.Fail("a call needs \"target\", \"component\" and \"method\"");
    }
    const auto& name = call.at("component");
    if (!name.is_string()) {
        ctx.Fail("\"component\" must be a type name");
    }
    const TypeInfo* type = TypeRegistry::Instance().Find(name.get<std::string>());
    // A type that is registered but has no addComponent is refused with the same message as an
    // unknown one.
    if (!type || !type->addComponent) {
        ctx.Fail("unknown component type '" + name.get<std::string>() + "'");
    }
    return *type;
}

// Expects a call that has passed CallTargetType, since the "method" key is read without a check
// that it exists.
std::string CallMethod(const nlohmann::json& call, LoadContext& ctx) {
    const auto& method = call.at("method");
    if (!method.is_string() || method.get<std::string>().empty()) {
        ctx.Fail("\"method\" must be a method name");
    }
    return method.get<std::string>();
}

// No value means that the method gets the event's own arguments or none. The kind of value chooses
// the signature that FindCall looks for: true needs a method taking a bool, while 1 needs one
// taking an int. An explicit null is present but of neither kind, so it fails.
std::optional<CallArgumentValue> CallArgument(const nlohmann::json& call, LoadContext& ctx) {
    const auto it = call.find("argument");
    if (it == call.end()) {
        return std::nullopt;
    }
    if (it->is_boolean()) {
        return it->get<bool>();
    }
    if (!it->is_number_integer()) {
        ctx.Fail("\"argument\" must be a whole number or true/false");
    }
    // Read in a wider type so that the range can be checked before narrowing: 2147483647 passes
    // and 2147483648 fails.
    const auto value = it->get<long long>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        ctx.Fail("\"argument\" " + std::to_string(value) + " is out of the int range");
    }
    return static_cast<int>(value);
}

// The leading space lets the event codec insert the text straight after the type name in its error
// message.
std::string DescribeArgument(const std::optional<CallArgumentValue>& argument) {
    if (!argument) {
        return "";
    }
    return std::holds_alternative<bool>(*argument) ? " taking a bool" : " taking an int";
}

// An empty result tells the event codec to treat the target as one inside the document. That is
// why {"find": ""} has to fail here: returned as it is, it would be taken for such a target.
std::string SceneTargetPath(const nlohmann::json& target, LoadContext& ctx) {
    if (!target.is_object() || !target.contains("find")) {
        return {};
    }
    const auto& path = target.at("find");
    if (!path.is_string() || path.get<std::string>().empty()) {
        ctx.Fail("a scene target {\"find\": path} needs a path");
    }
    return path.get<std::string>();
}

// Runs from the event codec's deferred step, not while the call itself is being read. The first
// component whose dynamic type equals the named one is taken; a derived type does not count.
Component& ResolveCallTarget(const nlohmann::json& target, const TypeInfo& type, LoadContext& ctx) {
    GameObject* go = ResolveReference(target, ctx);
    for (const auto& c : go->components()) {
        if (std::type_index(typeid(*c)) == type.type) {
            return *c;
        }
    }
    ctx.Fail("object '" + go->name() + "' has no " + type.name + " to call");
}

}  // namespace detail

void FieldCodec<EventTrigger::Entry>::Read(const nlohmann::json& j, EventTrigger::Entry& out,
                                           LoadContext& ctx) {
    // The eventID is required but the callback is not; without one, the calls already in
    // out.callback stay. Calls to targets inside the document are deferred with a reference to
    // out.callback, so the entry must stay at the same address until those steps have run.
    if (!j.is_object() || !j.contains("eventID")) {
        ctx.Fail("a trigger entry is {\"eventID\": type, \"callback\": [calls]}");
    }
    FieldCodec<EventTriggerType>::Read(j.at("eventID"), out.eventID, ctx);
    if (j.contains("callback")) {
        FieldCodec<UIEvent<PointerEventData&>>::Read(j.at("callback"), out.callback, ctx);
    }
}

}  // namespace engine
