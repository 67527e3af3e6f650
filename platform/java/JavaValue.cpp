/*
 * Builds values from references and proxies, reports the type of what is stored, and turns values
 * into log text. The variant's active alternative is the only record of the type: Type, ToString
 * and equality all work from it. Both constructors here store nothing for a null input, so each
 * kind of Java null looks the same afterwards.
 */
#include "platform/java/JavaValue.h"

#include <fmt/format.h>

#include "platform/java/JavaProxy.h"

namespace engine::java {

JavaValue::JavaValue(JavaObjectRef value) {
    // A reference without an object is Java's null, whatever class it was declared with.
    if (value.id != 0) {
        storage_ = std::move(value);
    }
}

// A null pointer stays Java's null, which lets TextOf call through a stored proxy without a check.
JavaValue::JavaValue(std::shared_ptr<JavaProxy> proxy) {
    if (proxy) {
        storage_ = std::move(proxy);
    }
}

JavaType JavaValue::Type() const {
    // In the order of the variant's alternatives.
    static constexpr JavaType kTypes[] = {
        JavaType::Null,      JavaType::Boolean,  JavaType::Int,    JavaType::Long,
        JavaType::Float,     JavaType::Double,   JavaType::String, JavaType::Object,
        JavaType::LongArray, JavaType::IntArray, JavaType::Proxy,
    };
    // Catches an alternative added without a table entry, but not a wrong order: index 3 must
    // remain Long because int64 is the fourth alternative.
    static_assert(std::size(kTypes) == std::variant_size_v<decltype(storage_)>);
    return kTypes[storage_.index()];
}

// Builds the error without throwing it; the converters write the throw themselves.
JavaError JavaValue::CastError(JavaType wanted) const {
    return JavaError(fmt::format("java.lang.ClassCastException: a {} value cannot be read as {}",
                                 JavaTypeName(Type()), JavaTypeName(wanted)));
}

namespace {

// Works byte by byte and escapes just these four characters, so multi-byte text and other control
// characters pass through unchanged.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

// Java writes a whole double as 2.0, not 2.
template <class Floating>
std::string DoubleText(Floating value) {
    std::string text = fmt::format("{}", value);
    // Only digits and a minus sign means a whole number, so -3 becomes "-3.0". Texts such as
    // "1.5", "1e+20", "inf" and "nan" contain other characters and stay as they are.
    if (text.find_first_not_of("-0123456789") == std::string::npos) {
        text += ".0";
    }
    return text;
}

// std::visit picks the operator by the stored type, which is how an int 5 prints as "5" and a long
// 5 as "5L".
struct TextOf {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(std::int32_t value) const { return fmt::format("{}", value); }
    std::string operator()(std::int64_t value) const { return fmt::format("{}L", value); }
    // The suffix comes after the ".0" step, so 2 gives "2.0f"; added earlier, the "f" would hide
    // that the number is whole.
    std::string operator()(float value) const { return DoubleText(value) + "f"; }
    std::string operator()(double value) const { return DoubleText(value); }
    std::string operator()(const std::string& value) const { return Quoted(value); }
    std::string operator()(const JavaObjectRef& value) const {
        // Without a label the id appears in hexadecimal, so id 26 ends in "@1a".
        return value.label.empty() ? fmt::format("{}@{:x}", value.className, value.id)
                                   : value.label;
    }
    std::string operator()(const std::vector<std::int64_t>& value) const {
        // Doubled braces print as literal ones, and the inner pair is the placeholder: {0, 20}
        // gives "long[]{0, 20}".
        return fmt::format("long[]{{{}}}", fmt::join(value, ", "));
    }
    std::string operator()(const std::vector<std::int32_t>& value) const {
        return fmt::format("int[]{{{}}}", fmt::join(value, ", "));
    }
    std::string operator()(const std::shared_ptr<JavaProxy>& value) const {
        return value->ToString();
    }
};

}  // namespace

std::string JavaValue::ToString() const {
    return std::visit(TextOf{}, storage_);
}

bool JavaValue::operator==(const JavaValue& other) const {
    // Different alternatives are unequal, so int 5 is not long 5. Object references compare by id
    // alone, and proxies by pointer.
    return storage_ == other.storage_;
}

}  // namespace engine::java
