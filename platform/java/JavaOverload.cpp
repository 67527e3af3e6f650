/*
 * Decides whether a handler fits a call's arguments and how closely, and spells out signatures for
 * error messages. JavaOverloadSet asks Accepts first and compares Looseness only among the
 * overloads that fit. Accepts must have passed before a typed handler is invoked, because the
 * header's Apply indexes the arguments without checking their count.
 */
#include "platform/java/JavaOverload.h"

#include <algorithm>

namespace engine::java {

JavaOverload::JavaOverload(std::optional<std::vector<JavaType>> parameters, Handler handler)
    : parameters_(std::move(parameters)),
      handler_(std::make_shared<const Handler>(std::move(handler))) {}

JavaOverload JavaOverload::Any(Handler handler) {
    return JavaOverload(std::nullopt, std::move(handler));
}

bool JavaOverload::Accepts(const JavaArgs& args) const {
    if (!parameters_) {
        return true;
    }
    // The counts must match before the loop, which uses one index for both lists.
    if (parameters_->size() != args.size()) {
        return false;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!JavaTypeAccepts((*parameters_)[i], args[i].Type())) {
            return false;
        }
    }
    return true;
}

namespace {
// Ranks an unlimited argument list behind any typed form, however many raw parameters it has.
constexpr int kUnlimited = 1 << 20;
}  // namespace

// For example, (long, int) scores 0, (long, raw) scores 1 and an unlimited list scores 1048576.
int JavaOverload::Looseness() const {
    if (!parameters_) {
        return kUnlimited;
    }
    return static_cast<int>(std::ranges::count(*parameters_, JavaType::Any));
}

namespace {
template <class Range, class Projection>
std::string Signature(const std::string& name, const Range& types, Projection typeOf) {
    std::string text = name + "(";
    bool first = true;
    for (const auto& element : types) {
        // The separator goes before each element but the first, so an empty list gives "name()".
        text += first ? "" : ", ";
        text += JavaTypeName(typeOf(element));
        first = false;
    }
    return text + ")";
}
}  // namespace

std::string JavaOverload::Describe(const std::string& name) const {
    if (!parameters_) {
        return name + "(...)";
    }
    return Signature(name, *parameters_, [](JavaType type) { return type; });
}

std::string JavaOverload::DescribeCall(const std::string& name, const JavaArgs& args) {
    // Uses the types of the values themselves, so a null argument shows as "null", as in
    // "open(null, int)".
    return Signature(name, args, [](const JavaValue& arg) { return arg.Type(); });
}

}  // namespace engine::java
