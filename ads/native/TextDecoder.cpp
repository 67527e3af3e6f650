#include "ads/native/TextDecoder.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/engine/Strings.h"

namespace RavoAds {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Alias {
    std::string_view name;
    std::string_view iconv;
};

// Names whose meaning on the platform differs from iconv's, or that iconv does not know.
constexpr std::array<Alias, 13> kAliases{{
    {"utf-16", "UTF-16LE"},
    {"unicode", "UTF-16LE"},
    {"utf-16le", "UTF-16LE"},
    {"utf-16be", "UTF-16BE"},
    {"unicodefffe", "UTF-16BE"},
    {"utf-32", "UTF-32LE"},
    {"utf-32le", "UTF-32LE"},
    {"utf-32be", "UTF-32BE"},
    {"utf8", "UTF-8"},
    {"utf-8", "UTF-8"},
    {"latin1", "ISO-8859-1"},
    {"iso-8859-1", "ISO-8859-1"},
    {"ascii", "ASCII"},
}};

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// The iconv name for a character-set name, or none when it cannot be one. A name carrying
// iconv's own option syntax ("//IGNORE") is refused: the name comes from a server.
std::optional<std::string> IconvName(std::string_view charset) {
    const std::string name = ToLowerAscii(engine::Strings::Trim(charset));
    if (name.empty() || name.find('/') != std::string::npos) {
        return std::nullopt;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                        c == '.' || c == ':';
        if (!ok) {
            return std::nullopt;
        }
    }
    for (const Alias& alias : kAliases) {
        if (alias.name == name) {
            return std::string(alias.iconv);
        }
    }
    return engine::Strings::ToUpperInvariant(name);
}

std::size_t UnitOf(std::string_view iconvName) {
    if (iconvName.starts_with("UTF-16") || iconvName.starts_with("UCS-2")) {
        return 2;
    }
    if (iconvName.starts_with("UTF-32") || iconvName.starts_with("UCS-4")) {
        return 4;
    }
    return 1;
}

iconv_t OpenIconv(const std::string& from) {
    return iconv_open("UTF-8", from.c_str());
}

}  // namespace

TextDecoder::TextDecoder(std::string_view charset, Bom bom) : lookForBom_(bom == Bom::Detect) {
    const std::optional<std::string> name = IconvName(charset);
    if (!name) {
        throw UnknownCharset(std::string(charset));
    }
    iconv_t cd = OpenIconv(*name);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw UnknownCharset(std::string(charset));
    }
    cd_ = cd;
    encoding_ = *name;
    unit_ = UnitOf(encoding_);
}

TextDecoder::~TextDecoder() {
    Close();
}

void TextDecoder::Close() {
    if (cd_) {
        iconv_close(static_cast<iconv_t>(cd_));
        cd_ = nullptr;
    }
}

void TextDecoder::Open(const std::string& iconvName) {
    iconv_t cd = OpenIconv(iconvName);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return;  // the Unicode forms are always there; keep the old decoder if not
    }
    Close();
    cd_ = cd;
    encoding_ = iconvName;
    unit_ = UnitOf(encoding_);
}

bool TextDecoder::IsKnown(std::string_view charset) {
    const std::optional<std::string> name = IconvName(charset);
    if (!name) {
        return false;
    }
    iconv_t cd = OpenIconv(*name);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    iconv_close(cd);
    return true;
}

std::string TextDecoder::Decode(std::string_view charset, std::string_view bytes, Bom bom) {
    TextDecoder decoder(charset, bom);
    decoder.Feed(bytes);
    decoder.Finish();
    return decoder.TakeText();
}

void TextDecoder::Feed(std::string_view bytes) {
    Feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void TextDecoder::Feed(std::span<const std::uint8_t> bytes) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    if (lookForBom_ && !TakeByteOrderMark(false)) {
        return;  // too few bytes yet to tell
    }
    Convert(false);
}

void TextDecoder::Finish() {
    if (lookForBom_) {
        TakeByteOrderMark(true);
    }
    Convert(true);
}

// Looks at the first bytes for a byte-order mark; false while there are too few to tell.
bool TextDecoder::TakeByteOrderMark(bool final) {
    struct Mark {
        std::array<std::uint8_t, 4> bytes;
        std::size_t length;
        const char* encoding;
    };
    // UTF-32LE before UTF-16LE: its mark begins with the other's.
    static constexpr std::array<Mark, 5> kMarks{{
        {{0xFF, 0xFE, 0x00, 0x00}, 4, "UTF-32LE"},
        {{0x00, 0x00, 0xFE, 0xFF}, 4, "UTF-32BE"},
        {{0xEF, 0xBB, 0xBF, 0x00}, 3, "UTF-8"},
        {{0xFF, 0xFE, 0x00, 0x00}, 2, "UTF-16LE"},
        {{0xFE, 0xFF, 0x00, 0x00}, 2, "UTF-16BE"},
    }};
    for (const Mark& mark : kMarks) {
        const std::size_t have = std::min(pending_.size(), mark.length);
        if (have > 0 && std::memcmp(pending_.data(), mark.bytes.data(), have) != 0) {
            continue;
        }
        if (have < mark.length) {
            if (!final) {
                return false;  // could still become this mark
            }
            continue;
        }
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(mark.length));
        Open(mark.encoding);
        lookForBom_ = false;
        return true;
    }
    lookForBom_ = false;
    return true;
}

void TextDecoder::Convert(bool final) {
    iconv_t cd = static_cast<iconv_t>(cd_);
    std::array<char, 4096> buffer{};
    char* in = reinterpret_cast<char*>(pending_.data());
    std::size_t inLeft = pending_.size();
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
        const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
        text_.append(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
        if (error == E2BIG || error == 0) {
            continue;
        }
        if (error == EINVAL && !final) {
            break;  // a character split at the end of the chunk: wait for the rest
        }
        // A bad sequence, or an unfinished one at the end of the stream.
        text_ += kReplacement;
        const std::size_t skip = std::min(inLeft, error == EINVAL ? inLeft : unit_);
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    pending_.erase(pending_.begin(), pending_.end() - static_cast<long>(inLeft));
    if (final) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        iconv(cd, nullptr, nullptr, &out, &outLeft);  // the shift state's closing bytes
        text_.append(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
    }
}

}  // namespace RavoAds
