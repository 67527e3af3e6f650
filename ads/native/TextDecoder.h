#pragma once
// Turns the bytes of an answer body or a file into UTF-8 text, through glibc's iconv.
//
// A decoder is made for one character set and fed the bytes as they arrive; it keeps the
// bytes of a character split between two chunks until the rest comes, so a stream decodes
// exactly as if it had come in one piece. A byte-order mark at the start of the bytes (when
// looked for) overrides the character set and is dropped. Bytes that are not valid in the
// character set become U+FFFD; decoding itself never fails.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace RavoAds {

class TextDecoder {
  public:
    // The character set's name is not known (to the platform's names or to iconv).
    class UnknownCharset : public std::runtime_error {
      public:
        explicit UnknownCharset(const std::string& name)
            : std::runtime_error("'" + name + "' is not a supported encoding name.") {}
    };

    enum class Bom { Detect, Ignore };

    // Throws UnknownCharset. Names are those of HTTP and the common platform aliases
    // ("utf-8", "utf-16" meaning little-endian, "unicodeFFFE", "latin1", "gb2312" ...).
    explicit TextDecoder(std::string_view charset, Bom bom = Bom::Detect);
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // Decodes what it can of `bytes` and appends it to text().
    void Feed(std::span<const std::uint8_t> bytes);
    void Feed(std::string_view bytes);
    // Ends the stream: an unfinished character at the end becomes U+FFFD.
    void Finish();

    const std::string& text() const { return text_; }
    std::string TakeText() { return std::move(text_); }
    // The iconv name in use (after a byte-order mark took over, that of the mark).
    const std::string& encoding() const { return encoding_; }

    // Whether the name is known, without decoding anything.
    static bool IsKnown(std::string_view charset);
    // One-shot decode of a whole body.
    static std::string Decode(std::string_view charset, std::string_view bytes,
                              Bom bom = Bom::Detect);

  private:
    void Open(const std::string& iconvName);
    void Close();
    void Convert(bool final);
    bool TakeByteOrderMark(bool final);

    void* cd_ = nullptr;  // iconv_t
    std::string encoding_;
    std::size_t unit_ = 1;  // code-unit size: skipped over a bad sequence
    bool lookForBom_ = true;
    std::vector<std::uint8_t> pending_;
    std::string text_;
};

}  // namespace RavoAds
