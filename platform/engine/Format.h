#pragma once
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/LocalDateTime.h"

// Culture-invariant number and date texts in the forms the game shows and logs. Numbers are
// rounded in decimal, half away from zero, on the shortest text that reads back as the same
// value: 2.675f with two decimals is "2.68" and 1.005 is "1.01", as a person reading the value
// would round it (not "2.67" from the binary value just below). A value that rounds to zero
// never shows a minus sign. Not-a-number is "NaN", infinities are "Infinity" and "-Infinity".
namespace engine::Format {

template <class T>
concept Number = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

namespace detail {
// The shortest text that reads back as the same value (exact digits for integers).
template <Number T>
std::string ShortestText(T value) {
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
std::string GroupedWhole(std::string_view shortest);
std::string FixedDigits(std::string_view shortest, int digits);
std::string GeneralForm(std::string_view shortest);
}  // namespace detail

// "{0:N0}": the whole number with "," between groups of three digits ("-1,235").
template <Number T>
std::string N0(T value) {
    return detail::GroupedWhole(detail::ShortestText(value));
}

// "F0", "F1", "F2" (and lower-case "f1", "f2"): exactly `digits` decimals, no grouping.
// Throws std::out_of_range unless 0 <= digits <= 100.
template <Number T>
std::string Fixed(T value, int digits) {
    return detail::FixedDigits(detail::ShortestText(value), digits);
}

// The shortest text that reads back as the same value, in the general form: "12.5", "30",
// "0.1"; scientific ("1E+15", "1E-05") when the exponent is below -4 or above 14.
template <Number T>
std::string Shortest(T value) {
    return detail::GeneralForm(detail::ShortestText(value));
}

// "{0:00}" and "D2": at least `width` digits, zero-padded after the sign ("-05", "123").
std::string Pad(std::int64_t value, int width);

// "${0:0.##}" on a decimal amount, computed in decimal so that no binary rounding creeps in:
// at most two decimals, trailing zeros dropped ("$4.5", "$4.57", "$4"). The amount is decimal
// text: optional ASCII white space around, an optional sign, digits with an optional point
// ("4.567", "-0.5"), no exponent; anything else gives no value. A negative amount reads
// "$-4.5", the literal "$" standing before the formatted number.
std::optional<std::string> Dollars(std::string_view decimalAmount);
// The same for a whole number of cents (457 -> "$4.57").
std::string DollarsFromCents(std::int64_t cents);

// "{0:0.00} MB" of a size already in mebibytes (bytes / 1 048 576).
std::string Megabytes(double mebibytes);

// "True" or "False".
std::string Bool(bool value);

// "yyyy-MM-dd HH:mm:ss", "HH:mm:ss" and "MM/dd HH:mm".
std::string DateTime(const LocalDateTime& local);
std::string TimeOfDay(const LocalDateTime& local);
std::string MonthDayTime(const LocalDateTime& local);

// Reads exactly "yyyy-MM-dd HH:mm:ss" (two-digit fields zero-padded, nothing around) naming a
// real date and time. On failure result is reset to a default LocalDateTime.
bool TryParseDateTime(std::string_view text, LocalDateTime& result);

// The invariant culture's "MM/dd/yyyy HH:mm:ss", the one fixed form of timestamps that must read
// back the same whatever the device's language.
std::string InvariantDateTime(const LocalDateTime& local);
// Reads exactly that form, as TryParseDateTime reads its own.
bool TryParseInvariantDateTime(std::string_view text, LocalDateTime& result);

}  // namespace engine::Format
