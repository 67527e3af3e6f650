/*
 * Turns numbers into text by decimal arithmetic on their digits, and converts dates to and from
 * fixed layouts. The header's templates hand over the shortest text of a value; after the special
 * values are picked out, it is parsed into a Decimal, rounded where the form asks for it, and
 * written out in positional or scientific form. Dollar amounts join the same path from decimal
 * text or from a count of cents. Rounding and layout rely on the normalised digits that parsing
 * and rounding leave behind. Both date readers share one matcher, driven by a pattern and the
 * offsets of its fields.
 */
#include "platform/engine/Format.h"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

namespace engine::Format {

namespace {

// Bounds the zeros FixedDigits can be asked to append; a larger count throws.
constexpr int kMaxDigits = 100;

// A finite decimal number: digits × 10^exponent, digits without leading or trailing zeros
// (empty for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    // Power of ten of the last digit: "12.50" is held as digits "125" with exponent -1.
    int exponent = 0;
};

// Restores the form Decimal promises without changing the value: digits "01200" with exponent -2
// become "12" with exponent 0, each trailing zero removed raising the exponent by one.
void Normalise(Decimal& number) {
    const std::size_t firstNonZero = number.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        // Resets the sign and exponent too, so "-0.00" ends up as plain zero.
        number = Decimal{};
        return;
    }
    number.digits.erase(0, firstNonZero);
    const std::size_t lastNonZero = number.digits.find_last_not_of('0');
    number.exponent += static_cast<int>(number.digits.size() - lastNonZero - 1);
    number.digits.erase(lastNonZero + 1);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Appends to `out` and returns the index of the first character that is not a digit. Appending
// lets the integer and fraction parts run together into one digit string.
std::size_t TakeDigits(std::string_view text, std::size_t at, std::string& out) {
    while (at < text.size() && IsDigit(text[at])) {
        out.push_back(text[at++]);
    }
    return at;
}

// "[-+]digits[.digits][e[-+]digits]"; the exponent only when allowed.
std::optional<Decimal> ParseDecimal(std::string_view text, bool allowExponent) {
    Decimal number;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        number.negative = text[at++] == '-';
    }
    const std::size_t integerEnd = TakeDigits(text, at, number.digits);
    // One digit on either side of the point is enough: "5." and ".5" are accepted, "." and "-" are
    // not.
    bool anyDigit = integerEnd > at;
    at = integerEnd;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionEnd = TakeDigits(text, at + 1, number.digits);
        anyDigit = anyDigit || fractionEnd > at + 1;
        // Each fraction digit moves the last place down by one: "4.567" gives digits "4567" and
        // exponent -3.
        number.exponent = -static_cast<int>(fractionEnd - at - 1);
        at = fractionEnd;
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    if (allowExponent && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        int exponent = 0;
        std::string_view rest = text.substr(at + 1);
        // std::from_chars takes a minus but no plus, so "1e+20" would be refused without this.
        if (!rest.empty() && rest.front() == '+') {
            rest.remove_prefix(1);
        }
        const auto [stop, error] =
            std::from_chars(rest.data(), rest.data() + rest.size(), exponent);
        // Refuses an empty exponent, one too large for int, and any text after it.
        if (error != std::errc{} || stop != rest.data() + rest.size()) {
            return std::nullopt;
        }
        number.exponent += exponent;
        at = text.size();
    }
    // Leftover text fails the whole parse, including an exponent that was not allowed.
    if (at != text.size()) {
        return std::nullopt;
    }
    Normalise(number);
    return number;
}

// The text of not-a-number and the infinities, or nothing for a finite value.
std::optional<std::string> SpecialText(std::string_view shortest) {
    // Searched for anywhere in the text because a NaN may be written with a sign, as "-nan"; the
    // sign is dropped.
    if (shortest.find("nan") != std::string_view::npos) {
        return "NaN";
    }
    if (shortest == "inf") {
        return "Infinity";
    }
    if (shortest == "-inf") {
        return "-Infinity";
    }
    return std::nullopt;
}

// For text produced by the program itself, where a parse failure is a logic error rather than bad
// input. Callers that may hold NaN or an infinity must go through SpecialText first.
Decimal FromShortest(std::string_view shortest) {
    std::optional<Decimal> number = ParseDecimal(shortest, true);
    if (!number) {
        throw std::logic_error(fmt::format("unreadable number text '{}'", shortest));
    }
    return *number;
}

// Adds one in the last place, carrying through nines: "199" becomes "200" and "99" becomes "100".
// An empty string becomes "1", which RoundTo needs when every digit was dropped, as for 0.6 to no
// decimals.
void IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Rounds to `fractionDigits` decimals, ties away from zero.
Decimal RoundTo(Decimal number, int fractionDigits) {
    if (number.digits.empty() || number.exponent >= -fractionDigits) {
        return number;
    }
    // Counts the digits beyond the last kept place: 2.675 to two decimals is "2675" with exponent
    // -3, so one digit goes, and its 5 turns "267" into "268".
    const std::size_t drop = static_cast<std::size_t>(-fractionDigits - number.exponent);
    // Here the value is below a tenth of the last kept place, so it rounds to zero. When the
    // counts are equal the first digit still decides: 0.005 becomes 0.01.
    if (drop > number.digits.size()) {
        return Decimal{};
    }
    const bool roundUp = number.digits[number.digits.size() - drop] >= '5';
    number.digits.erase(number.digits.size() - drop);
    number.exponent = -fractionDigits;
    if (roundUp) {
        IncrementDigits(number.digits);
    }
    // A carry can leave trailing zeros, and dropping every digit can leave none; this also clears
    // the sign of a value rounded to zero.
    Normalise(number);
    return number;
}

std::string Grouped(const std::string& whole) {
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // Counts from the right, so the first group takes the remainder: "1234567" becomes
        // "1,234,567".
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(whole[i]);
    }
    return grouped;
}

// Positional text of a number with at least minFraction decimals.
std::string Positional(const Decimal& number, int minFraction, bool group) {
    const int length = static_cast<int>(number.digits.size());
    // For digits "12345" with exponent -2 this is 3, giving "123.45". Zero or less means zeros
    // follow the point: "5" with exponent -2 gives -1, hence "0.05".
    const int pointAt = length + number.exponent;  // digits before the decimal point
    std::string whole;
    std::string fraction;
    if (number.digits.empty()) {
        whole = "0";
    } else if (number.exponent >= 0) {
        whole = number.digits + std::string(static_cast<std::size_t>(number.exponent), '0');
    } else if (pointAt > 0) {
        whole = number.digits.substr(0, static_cast<std::size_t>(pointAt));
        fraction = number.digits.substr(static_cast<std::size_t>(pointAt));
    } else {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-pointAt), '0') + number.digits;
    }
    // Pads but never cuts, so callers wanting a maximum number of decimals must round first.
    if (static_cast<int>(fraction.size()) < minFraction) {
        fraction.append(static_cast<std::size_t>(minFraction) - fraction.size(), '0');
    }
    std::string text = number.negative && !number.digits.empty() ? "-" : "";
    text += group ? Grouped(whole) : whole;
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    return text;
}

// Expects a non-zero number, since the mantissa needs a first digit; GeneralForm sends zero to
// Positional instead.
std::string Scientific(const Decimal& number) {
    const int exponent = static_cast<int>(number.digits.size()) + number.exponent - 1;
    std::string mantissa = number.digits.substr(0, 1);
    if (number.digits.size() > 1) {
        mantissa += '.';
        mantissa += number.digits.substr(1);
    }
    return fmt::format("{}{}E{}{:02}", number.negative ? "-" : "", mantissa,
                       exponent < 0 ? '-' : '+', std::abs(exponent));
}

std::string TrimmedAscii(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::string DollarText(const Decimal& amount) {
    return "$" + Positional(RoundTo(amount, 2), 0, false);
}

// Reads `width` ASCII digits at `at`.
std::optional<int> FieldAt(std::string_view text, std::size_t at, std::size_t width) {
    // Does no bounds check: the caller must know that `at + width` lies within the text, which
    // TryParseShape ensures by comparing lengths first.
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (!IsDigit(text[i])) {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

namespace detail {

std::string GroupedWhole(std::string_view shortest) {
    if (auto special = SpecialText(shortest)) {
        return *special;
    }
    return Positional(RoundTo(FromShortest(shortest), 0), 0, true);
}

std::string FixedDigits(std::string_view shortest, int digits) {
    // Checked before the special values, so a bad count throws for NaN as well.
    if (digits < 0 || digits > kMaxDigits) {
        throw std::out_of_range(
            fmt::format("{} decimals asked for; 0 to {} are possible", digits, kMaxDigits));
    }
    if (auto special = SpecialText(shortest)) {
        return *special;
    }
    // The count is used twice: rounding limits the decimals, then padding fills them up, so 2.5
    // with two decimals reads "2.50".
    return Positional(RoundTo(FromShortest(shortest), digits), digits, false);
}

std::string GeneralForm(std::string_view shortest) {
    if (auto special = SpecialText(shortest)) {
        return *special;
    }
    const Decimal number = FromShortest(shortest);
    // Power of ten of the leading digit: 0.0001 gives -4 and stays positional, 0.00001 gives -5
    // and becomes "1E-05".
    const int exponent = static_cast<int>(number.digits.size()) + number.exponent - 1;
    if (number.digits.empty() || (exponent >= -4 && exponent < 15)) {
        return Positional(number, 0, false);
    }
    return Scientific(number);
}

}  // namespace detail

std::string Pad(std::int64_t value, int width) {
    // Negated as unsigned because the lowest int64 value has no positive counterpart in the signed
    // type.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

std::optional<std::string> Dollars(std::string_view decimalAmount) {
    const std::optional<Decimal> amount = ParseDecimal(TrimmedAscii(decimalAmount), false);
    if (!amount) {
        return std::nullopt;
    }
    return DollarText(*amount);
}

std::string DollarsFromCents(std::int64_t cents) {
    Decimal amount = FromShortest(std::to_string(cents));
    // Moves the point two places without any division: 457 becomes 4.57, and 400, held as "4" with
    // exponent 2, becomes 4.
    amount.exponent -= 2;
    return DollarText(amount);
}

std::string Megabytes(double mebibytes) {
    return Fixed(mebibytes, 2) + " MB";
}

std::string Bool(bool value) {
    return value ? "True" : "False";
}

std::string DateTime(const LocalDateTime& local) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.year, local.month, local.day,
                       local.hour, local.minute, local.second);
}

std::string TimeOfDay(const LocalDateTime& local) {
    return fmt::format("{:02}:{:02}:{:02}", local.hour, local.minute, local.second);
}

std::string MonthDayTime(const LocalDateTime& local) {
    return fmt::format("{:02}/{:02} {:02}:{:02}", local.month, local.day, local.hour, local.minute);
}

namespace {

// Where each field of a fixed date-and-time form sits.
struct DateShape {
    std::string_view shape;  // '0' for a digit, anything else literally
    std::size_t year, month, day, hour, minute, second;
};

// Matches length and literals first, then reads the digits. `result` is reset at the start and
// filled in at the very end, so each failure leaves it at its default.
bool TryParseShape(std::string_view text, const DateShape& form, LocalDateTime& result) {
    result = LocalDateTime{};
    const std::string_view shape = form.shape;
    if (text.size() != shape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // Digit positions are passed over here; FieldAt rejects a non-digit in them.
        if (shape[i] != '0' && text[i] != shape[i]) {
            return false;
        }
    }
    const auto year = FieldAt(text, form.year, 4);
    const auto month = FieldAt(text, form.month, 2);
    const auto day = FieldAt(text, form.day, 2);
    const auto hour = FieldAt(text, form.hour, 2);
    const auto minute = FieldAt(text, form.minute, 2);
    const auto second = FieldAt(text, form.second, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return false;
    }
    LocalDateTime parsed;
    parsed.year = *year;
    parsed.month = *month;
    parsed.day = *day;
    parsed.hour = *hour;
    parsed.minute = *minute;
    parsed.second = *second;
    // Well-formed digits can still spell month 13, so the assembled value is checked before it is
    // handed out.
    if (!parsed.IsValid()) {
        return false;
    }
    result = parsed;
    return true;
}

}  // namespace

bool TryParseDateTime(std::string_view text, LocalDateTime& result) {
    return TryParseShape(text, {"0000-00-00 00:00:00", 0, 5, 8, 11, 14, 17}, result);
}

std::string InvariantDateTime(const LocalDateTime& local) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", local.month, local.day, local.year,
                       local.hour, local.minute, local.second);
}

bool TryParseInvariantDateTime(std::string_view text, LocalDateTime& result) {
    // Offsets follow DateShape's order, year first, although the text starts with the month: year
    // at 6, month at 0, day at 3.
    return TryParseShape(text, {"00/00/0000 00:00:00", 6, 0, 3, 11, 14, 17}, result);
}

}  // namespace engine::Format
