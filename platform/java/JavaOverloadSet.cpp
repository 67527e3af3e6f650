/*
 * Picks an overload for a call in one pass over the list and returns a copy, so the caller can
 * release its lock before invoking it.
 */
#include "platform/java/JavaOverloadSet.h"

namespace engine::java {

std::optional<JavaOverload> JavaOverloadSet::Find(const JavaArgs& args) const {
    const JavaOverload* best = nullptr;
    for (const JavaOverload& overload : overloads_) {
        // The strict comparison keeps the earlier overload on a tie: looseness 1, 0, 0 picks the
        // second.
        if (overload.Accepts(args) && (!best || overload.Looseness() < best->Looseness())) {
            best = &overload;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return *best;
}

std::string JavaOverloadSet::Describe(const std::string& name) const {
    std::string text;
    for (const JavaOverload& overload : overloads_) {
        text += (text.empty() ? "" : ", ") + overload.Describe(name);
    }
    return text;
}

}  // namespace engine::java
