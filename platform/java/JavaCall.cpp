/*
 * Renders a logged call as one line of Java-like text, with its form chosen by the call's kind.
 */
#include "platform/java/JavaCall.h"

#include <fmt/format.h>

namespace engine::java {

std::string JavaCall::ToString() const {
    switch (kind) {
        case JavaCallKind::GetStatic:
        case JavaCallKind::GetField:
            return fmt::format("{}.{}", target, member);
        case JavaCallKind::SetStatic:
        case JavaCallKind::SetField:
            return fmt::format("{}.{} = {}", target, member, fmt::join(args, ", "));
        // Static calls, object calls and proxy calls share this form; without arguments the
        // parentheses stay, as in "a.b()".
        default:
            return fmt::format("{}.{}({})", target, member, fmt::join(args, ", "));
    }
}

}  // namespace engine::java
