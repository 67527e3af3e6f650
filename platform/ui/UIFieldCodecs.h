#pragma once
// How scenes write the interface's own value types: enumerations by name ("ScaleWithScreenSize")
// or by number, padding as {"left": 10, ...} or [left, right, top, bottom]. Included by every
// file that registers such a field, so that all of them read the same way.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/NamedEnumCodec.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/TextAnchorCodec.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UICallRegistry.h"
#include "platform/ui/UIEvent.h"

namespace engine {

// The names of each enumeration's values, in value order (values run 0, 1, 2 ...).
std::span<const std::string_view> EnumNames(RenderMode);
std::span<const std::string_view> EnumNames(ScaleMode);
std::span<const std::string_view> EnumNames(ScreenMatchMode);
std::span<const std::string_view> EnumNames(ImageType);
std::span<const std::string_view> EnumNames(FillMethod);
std::span<const std::string_view> EnumNames(SliderDirection);
std::span<const std::string_view> EnumNames(MovementType);
std::span<const std::string_view> EnumNames(ContentType);
std::span<const std::string_view> EnumNames(LineType);
std::span<const std::string_view> EnumNames(FitMode);
std::span<const std::string_view> EnumNames(GridCorner);
std::span<const std::string_view> EnumNames(GridAxis);
std::span<const std::string_view> EnumNames(GridConstraint);
std::span<const std::string_view> EnumNames(EventTriggerType);

template <>
struct FieldCodec<RenderMode> : NamedEnumCodec<RenderMode> {};
template <>
struct FieldCodec<ScaleMode> : NamedEnumCodec<ScaleMode> {};
template <>
struct FieldCodec<ScreenMatchMode> : NamedEnumCodec<ScreenMatchMode> {};
template <>
struct FieldCodec<ImageType> : NamedEnumCodec<ImageType> {};
template <>
struct FieldCodec<FillMethod> : NamedEnumCodec<FillMethod> {};
template <>
struct FieldCodec<SliderDirection> : NamedEnumCodec<SliderDirection> {};
template <>
struct FieldCodec<MovementType> : NamedEnumCodec<MovementType> {};
template <>
struct FieldCodec<ContentType> : NamedEnumCodec<ContentType> {};
template <>
struct FieldCodec<LineType> : NamedEnumCodec<LineType> {};
template <>
struct FieldCodec<FitMode> : NamedEnumCodec<FitMode> {};
template <>
struct FieldCodec<GridCorner> : NamedEnumCodec<GridCorner> {};
template <>
struct FieldCodec<GridAxis> : NamedEnumCodec<GridAxis> {};
template <>
struct FieldCodec<GridConstraint> : NamedEnumCodec<GridConstraint> {};
template <>
struct FieldCodec<EventTriggerType> : NamedEnumCodec<EventTriggerType> {};

template <>
struct FieldCodec<RectOffset> {
    static void Read(const nlohmann::json& j, RectOffset& out, LoadContext& ctx);
};

namespace detail {
// The component of exactly `type` on the referenced object; fails when there is none.
Component& ResolveCallTarget(const nlohmann::json& target, const TypeInfo& type, LoadContext& ctx);
const TypeInfo& CallTargetType(const nlohmann::json& call, LoadContext& ctx);
std::string CallMethod(const nlohmann::json& call, LoadContext& ctx);
// A call's fixed argument as the document writes it: a whole number or true/false.
using CallArgumentValue = std::variant<int, bool>;
// The call's "argument" when the document gives one; none otherwise.
std::optional<CallArgumentValue> CallArgument(const nlohmann::json& call, LoadContext& ctx);
// " taking an int", " taking a bool" or "" (for messages).
std::string DescribeArgument(const std::optional<CallArgumentValue>& argument);
// The path of a target looked up in the scene when the event fires ({"find": "A/B"}), or empty
// for a target inside the document.
std::string SceneTargetPath(const nlohmann::json& target, LoadContext& ctx);

// The registered call for a document's call: with an argument, the method taking one value of
// that kind, bound to it; without, the method taking the event's arguments or none. Empty when
// the method is not registered in that form.
template <class... Args>
std::function<void(Component&, Args...)> FindCall(
    const TypeInfo& type, const std::string& method,
    const std::optional<CallArgumentValue>& argument) {
    if (!argument) {
        return UICallRegistry::Instance().Find<Args...>(type.type, method);
    }
    return std::visit(
        [&](auto value) -> std::function<void(Component&, Args...)> {
            auto bound = UICallRegistry::Instance().FindExact<decltype(value)>(type.type, method);
            if (!bound) {
                return {};
            }
            return [bound, value](Component& c, Args...) { bound(c, value); };
        },
        *argument);
}
}  // namespace detail

// Persistent calls: [{"target": {"ref": "id"} or {"path": "A/B"}, "component": "TypeName",
// "method": "Name"}], each method registered in UICallRegistry. A call may add "argument": 3 or
// "argument": true for a method that takes one int or one bool. {"find": "A/B"} names a target
// outside the document, looked up in the scene each time the event fires.
template <class... Args>
struct FieldCodec<UIEvent<Args...>> {
    static void Read(const nlohmann::json& j, UIEvent<Args...>& out, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Fail("expected a list of calls [{\"target\", \"component\", \"method\"}]");
        }
        out.ClearPersistentCalls();
        for (const auto& call : j) {
            const TypeInfo& type = detail::CallTargetType(call, ctx);
            std::string method = detail::CallMethod(call, ctx);
            const auto argument = detail::CallArgument(call, ctx);
            auto fn = detail::FindCall<Args...>(type, method, argument);
            if (!fn) {
                ctx.Fail("no method '" + method + "' of " + type.name +
                         detail::DescribeArgument(argument) + " is registered for this event");
            }
            if (const std::string path = detail::SceneTargetPath(call.at("target"), ctx);
                !path.empty()) {
                out.AddSceneCall(path, type.type, std::move(method), std::move(fn));
                continue;
            }
            const std::string where = ctx.objectPath;
            const std::string field = ctx.field;
            ctx.Defer([call, &out, &ctx, &type, method, fn, where, field] {
                ctx.objectPath = where;
                ctx.field = field;
                Component& target = detail::ResolveCallTarget(call.at("target"), type, ctx);
                out.AddPersistentCall(target, method, fn);
            });
        }
    }
};

// {"eventID": "PointerDown", "callback": [calls]}
template <>
struct FieldCodec<EventTrigger::Entry> {
    static void Read(const nlohmann::json& j, EventTrigger::Entry& out, LoadContext& ctx);
};

}  // namespace engine
