#pragma once
// The JSON rules of the game's data and server texts, on nlohmann-json:
//   - documents keep their members in the order they were read or added (JsonNode);
//   - integers are exact up to 64 bits; numbers and strings stay distinct kinds;
//   - lenient reads: a missing, null or differently typed member reads as "", 0, false or an
//     empty array; Has tells a present, non-null member;
//   - parse errors raise JsonParseError;
//   - text is written compact, raw UTF-8 or ASCII-only (\uXXXX escapes).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using JsonNode = nlohmann::ordered_json;

class JsonParseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Json {
  public:
    Json() = delete;

    static JsonNode Parse(std::string_view text);
    // Compact text; ASCII-only writes every character outside 0x20-0x7E as \uXXXX.
    static std::string Write(const JsonNode& node, bool asciiOnly = false);

    // Whether `node` is an object with a member `key` that is not null.
    static bool Has(const JsonNode& node, std::string_view key);
    // The member, or a null node when there is none.
    static const JsonNode& Member(const JsonNode& node, std::string_view key);

    static std::string GetString(const JsonNode& node, std::string_view key);
    // Integer members; a float is truncated toward zero, values beyond the type saturate.
    static std::int32_t GetInt(const JsonNode& node, std::string_view key);
    static std::int64_t GetInt64(const JsonNode& node, std::string_view key);
    static double GetDouble(const JsonNode& node, std::string_view key);
    static bool GetBool(const JsonNode& node, std::string_view key);
    // The members of an array member, none when it is missing or no array.
    static const std::vector<JsonNode>& GetArray(const JsonNode& node, std::string_view key);

    // The same conversions on a node itself.
    static std::string AsString(const JsonNode& node);
    static std::int32_t AsInt(const JsonNode& node);
    static std::int64_t AsInt64(const JsonNode& node);
    static double AsDouble(const JsonNode& node);
    static bool AsBool(const JsonNode& node);
};

}  // namespace engine
