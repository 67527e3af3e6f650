/*
 * Reads and writes JSON through nlohmann-json, turning missing or mistyped values into defaults
 * instead of errors. The scalar getters find a member with Member and hand it to the matching As
 * conversion, so keyed and direct reads share the same fallbacks and limits. Member and GetArray
 * return references, either into the caller's document or to constants that live for the whole
 * run. A found member is therefore usable only while its document lives unchanged.
 */
#include "platform/engine/Json.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

const JsonNode& NullNode() {
    static const JsonNode null;
    return null;
}

const std::vector<JsonNode>& EmptyArray() {
    static const std::vector<JsonNode> empty;
    return empty;
}

template <class Int>
Int Saturate(double value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // The 64-bit maximum rounds up to 2^63 as a double, one past the type, so >= must catch it
    // before the cast. 1e19 gives 9223372036854775807, while -2.7 passes both limits and is cut to
    // -2.
    if (value >= static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::numeric_limits<Int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<Int>::min())) {
        return std::numeric_limits<Int>::min();
    }
    return static_cast<Int>(value);
}

}  // namespace

JsonNode Json::Parse(std::string_view text) {
    try {
        return JsonNode::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        throw JsonParseError(error.what());
    }
}

std::string Json::Write(const JsonNode& node, bool asciiOnly) {
    // An indent of -1 selects compact output. Invalid UTF-8 is written as the replacement
    // character; the library's default handler would throw.
    return node.dump(-1, ' ', asciiOnly, nlohmann::json::error_handler_t::replace);
}

const JsonNode& Json::Member(const JsonNode& node, std::string_view key) {
    if (!node.is_object()) {
        return NullNode();
    }
    const auto it = node.find(key);
    return it == node.end() ? NullNode() : *it;
}

bool Json::Has(const JsonNode& node, std::string_view key) {
    return !Member(node, key).is_null();
}

std::string Json::GetString(const JsonNode& node, std::string_view key) {
    return AsString(Member(node, key));
}

std::int32_t Json::GetInt(const JsonNode& node, std::string_view key) {
    return AsInt(Member(node, key));
}

std::int64_t Json::GetInt64(const JsonNode& node, std::string_view key) {
    return AsInt64(Member(node, key));
}

double Json::GetDouble(const JsonNode& node, std::string_view key) {
    return AsDouble(Member(node, key));
}

bool Json::GetBool(const JsonNode& node, std::string_view key) {
    return AsBool(Member(node, key));
}

const std::vector<JsonNode>& Json::GetArray(const JsonNode& node, std::string_view key) {
    const JsonNode& member = Member(node, key);
    return member.is_array() ? member.get_ref<const JsonNode::array_t&>() : EmptyArray();
}

std::string Json::AsString(const JsonNode& node) {
    return node.is_string() ? node.get<std::string>() : std::string();
}

std::int64_t Json::AsInt64(const JsonNode& node) {
    if (node.is_number_integer()) {
        // Parsed non-negative integers are stored as unsigned, so even 5 comes through here; only
        // values above the signed maximum are clamped.
        if (node.is_number_unsigned()) {
            const auto value = node.get<std::uint64_t>();
            return value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                       ? std::numeric_limits<std::int64_t>::max()
                       : static_cast<std::int64_t>(value);
        }
        return node.get<std::int64_t>();
    }
    if (node.is_number_float()) {
        return Saturate<std::int64_t>(node.get<double>());
    }
    return 0;
}

std::int32_t Json::AsInt(const JsonNode& node) {
    // Narrowing happens after the 64-bit conversion, so 3000000000 arrives exact and is then
    // clamped to 2147483647 instead of wrapping.
    const std::int64_t value = AsInt64(node);
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

double Json::AsDouble(const JsonNode& node) {
    return node.is_number() ? node.get<double>() : 0.0;
}

bool Json::AsBool(const JsonNode& node) {
    return node.is_boolean() && node.get<bool>();
}

}  // namespace engine
