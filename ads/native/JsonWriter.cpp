/*
 * Appends JSON to a single string and places the commas from a stack with one flag per open
 * container. Key, the Begin calls and the plain values first go through Separate, which decides
 * whether a comma is due. The caller must pair each Begin with its End and follow each Key with
 * one value.
 */
#include "ads/native/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "platform/engine/Strings.h"

namespace RavoAds {

namespace {

void AppendUnicodeEscape(std::string& out, std::uint32_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += kHex[(unit >> shift) & 0xF];
    }
}

void AppendEscaped(std::string& out, char32_t c) {
    switch (c) {
        case U'"':
            out += "\\\"";
            return;
        case U'\\':
            out += "\\\\";
            return;
        case U'\b':
            out += "\\b";
            return;
        case U'\f':
            out += "\\f";
            return;
        case U'\n':
            out += "\\n";
            return;
        case U'\r':
            out += "\\r";
            return;
        case U'\t':
            out += "\\t";
            return;
        default:
            break;
    }
    if (c >= 0x20 && c <= 0x7E) {
        out += static_cast<char>(c);
    } else if (c > 0xFFFF) {
        const std::uint32_t v = static_cast<std::uint32_t>(c) - 0x10000;
        AppendUnicodeEscape(out, 0xD800 + (v >> 10));
        AppendUnicodeEscape(out, 0xDC00 + (v & 0x3FF));
    } else {
        AppendUnicodeEscape(out, static_cast<std::uint32_t>(c));
    }
}

}  // namespace

std::string JsonWriter::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const engine::Strings::DecodedChar d = engine::Strings::DecodeUtf8(text, i);
        AppendEscaped(out, d.valid ? d.codePoint : U'\uFFFD');
        // Moves on by at least one byte, so that a decoded length of zero cannot keep the loop in
        // place.
        i += d.length > 0 ? d.length : 1;
    }
    out += '"';
    return out;
}

void JsonWriter::Separate() {
    // The value after a key takes no comma, because Key has already written the one due before the
    // member.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!filled_.empty()) {
        if (filled_.back()) {
            out_ += ',';
        }
        filled_.back() = true;
    }
}

void JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    filled_.push_back(false);
}

void JsonWriter::EndObject() {
    // The parent's flag was set when this container began, so the next sibling gets its comma.
    filled_.pop_back();
    out_ += '}';
}

void JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    filled_.push_back(false);
}

void JsonWriter::EndArray() {
    filled_.pop_back();
    out_ += ']';
}

void JsonWriter::Key(std::string_view name) {
    Separate();
    out_ += Escape(name);
    out_ += ':';
    afterKey_ = true;
}

void JsonWriter::Null() {
    Separate();
    out_ += "null";
}

void JsonWriter::Int(std::int64_t value) {
    Separate();
    out_ += std::to_string(value);
}

void JsonWriter::Float(float value) {
    // Tested before Separate, because Null calls it too and a second call would add a second
    // comma.
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    Separate();
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void JsonWriter::String(std::string_view text) {
    Separate();
    out_ += Escape(text);
}

void JsonWriter::String(const std::optional<std::string>& text) {
    if (text) {
        // The explicit view picks the other overload; a plain std::string would convert to either
        // parameter type and be ambiguous.
        String(std::string_view(*text));
    } else {
        Null();
    }
}

void JsonWriter::Strings(const std::optional<std::vector<std::string>>& list) {
    // An absent list becomes null, while an empty one becomes [].
    if (!list) {
        Null();
        return;
    }
    BeginArray();
    for (const std::string& item : *list) {
        String(std::string_view(item));
    }
    EndArray();
}

void JsonWriter::Ints(const std::optional<std::vector<std::int64_t>>& list) {
    if (!list) {
        Null();
        return;
    }
    BeginArray();
    for (const std::int64_t item : *list) {
        Int(item);
    }
    EndArray();
}

}  // namespace RavoAds
