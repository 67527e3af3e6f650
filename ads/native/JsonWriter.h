#pragma once
// Compact JSON text in the form the Ravo exchange expects of a bid request: no white space,
// members in the order they are written, and strings in ASCII only (every character outside
// 0x20-0x7E as \u and four lower-case hex digits, pairs above U+FFFF; '/' as it is). Floats
// are written in the shortest text that reads back as the same float, so 0.01f is "0.01".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RavoAds {

class JsonWriter {
  public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The next member's name; the value follows with one of the calls below.
    void Key(std::string_view name);

    void Null();
    void Int(std::int64_t value);
    // Not-a-number and the infinities have no JSON form: they are written as null.
    void Float(float value);
    // UTF-8 text; a malformed byte is written as U+FFFD.
    void String(std::string_view text);
    void String(const std::optional<std::string>& text);
    void Strings(const std::optional<std::vector<std::string>>& list);
    void Ints(const std::optional<std::vector<std::int64_t>>& list);

    const std::string& text() const { return out_; }

    static std::string Escape(std::string_view text);

  private:
    void Separate();

    std::string out_;
    // Per open container: whether it already holds a value (a comma goes before the next one).
    std::vector<bool> filled_;
    bool afterKey_ = false;
};

}  // namespace RavoAds
