/*
 * Pins the exact texts that Format makes from numbers, money, sizes and dates, and which date
 * texts it reads back. Most tests run a table of inputs and expected texts through one function,
 * with SCOPED_TRACE naming the row that fails. Two rules recur: halves round away from zero on the
 * decimal value as written, and a result of zero carries no minus sign. The parsers are checked in
 * a round trip, and a refused text must leave a default value behind.
 */
#include "platform/engine/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(FormatTest, WholeNumbersAreGroupedAndRoundedHalfAwayFromZero) {
    struct Case {
        double value;
        std::string text;
    };
    // Halves go outwards, not to the even neighbour: 2.5 gives 3 and -2.5 gives -3. Grouping comes
    // after rounding, so 999.5 becomes 1000 and then "1,000". -0.4 rounds to zero and loses its
    // sign, and 1e20 is beyond a 64-bit integer, so it cannot pass through one.
    const std::vector<Case> cases{
        {0, "0"},
        {30, "30"},
        {0.5, "1"},
        {2.5, "3"},
        {-2.5, "-3"},
        {-0.4, "0"},
        {999.5, "1,000"},
        {1234.5, "1,235"},
        {-1234.5, "-1,235"},
        {1234567, "1,234,567"},
        {100000, "100,000"},
        {1e20, "100,000,000,000,000,000,000"},
        {kNaN, "NaN"},
        {kInfinity, "Infinity"},
        {-kInfinity, "-Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Format::N0(c.value), c.text);
    }
    // The loading bar's percentages: float fills times 100.
    EXPECT_EQ(Format::N0(0.3f * 100.0f), "30");
    // A float times 100 can land a hair beside the whole number. Rounding brings it back, where
    // cutting off the fraction could show one percent less.
    EXPECT_EQ(Format::N0(0.98f * 100.0f), "98");
    EXPECT_EQ(Format::N0(0.99f * 100.0f), "99");
    // The magnitude of this value does not fit in the same type, so dropping the sign by negating
    // it would overflow.
    EXPECT_EQ(Format::N0(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
}

TEST(FormatTest, FixedDecimalsRoundTheValueAsWritten) {
    struct Case {
        double value;
        int digits;
        std::string text;
    };
    // Rounding starts from the shortest decimal text of the value: 1.005 is taken as written and
    // gives 1.01, where its binary value would give 1.00. A carry may lengthen the number, as
    // 9.995 to 10.00, and 1e21 is written out without an exponent.
    const std::vector<Case> cases{
        {1.005, 2, "1.01"},  // the binary value is just below 1.005
        {12.25, 1, "12.3"},
        {-12.25, 1, "-12.3"},
        {0.05, 1, "0.1"},
        {-0.04, 1, "0.0"},
        {3, 2, "3.00"},
        {1e-7, 2, "0.00"},
        {123.456, 0, "123"},
        {9.995, 2, "10.00"},
        {-9.995, 2, "-10.00"},
        {0.125, 2, "0.13"},
        {1e21, 1, "1000000000000000000000.0"},
        {kNaN, 2, "NaN"},
        {-kInfinity, 1, "-Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Format::Fixed(c.value, c.digits), c.text);
    }
    // Kept as float on purpose. 2.675f is about 2.67499995, but its shortest float text is 2.675,
    // which rounds to 2.68. Widened to double first, it would read as 2.67499995... and give 2.67.
    struct FloatCase {
        float value;
        int digits;
        std::string text;
    };
    const std::vector<FloatCase> floats{
        {2.675f, 2, "2.68"}, {12.5f, 1, "12.5"}, {30.0f, 1, "30.0"},
        {8.1f, 1, "8.1"},    {0.1f, 2, "0.10"},  {15.0f, 2, "15.00"},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Format::Fixed(c.value, c.digits), c.text);
    }
    EXPECT_EQ(Format::Fixed(7, 1), "7.0");
    // A digit count out of range is an error for the caller, not something to be clamped quietly.
    EXPECT_THROW(Format::Fixed(1.0, -1), std::out_of_range);
    EXPECT_THROW(Format::Fixed(1.0, 101), std::out_of_range);
}

TEST(FormatTest, ShortestTextReadsBackAsTheSameValue) {
    struct Case {
        float value;
        std::string text;
    };
    // Small and large values turn to an exponent: 0.0001 is still plain while 0.00001 becomes
    // 1E-05, and 1e15 becomes 1E+15. The exponent has a sign and at least two digits. Negative
    // zero prints as "0".
    const std::vector<Case> cases{
        {12.5f, "12.5"},  {30.0f, "30"},    {0.1f, "0.1"},        {0.5f, "0.5"},
        {25.0f, "25"},    {-0.0f, "0"},     {-3.75f, "-3.75"},    {1e-4f, "0.0001"},
        {1e-5f, "1E-05"}, {1e15f, "1E+15"}, {1.5e20f, "1.5E+20"}, {123456.0f, "123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Format::Shortest(c.value), c.text);
    }
    // As a double the sum is not 0.3, and it takes all these digits to read back as the same
    // value.
    EXPECT_EQ(Format::Shortest(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(Format::Shortest(kNaN), "NaN");
}

TEST(FormatTest, PaddingGoesBetweenSignAndDigits) {
    struct Case {
        std::int64_t value;
        int width;
        std::string text;
    };
    // The width counts digits without the sign, so -5 at width 2 is "-05". It is a minimum: 123 at
    // width 2 stays whole. The last row has a magnitude that cannot be held in the type itself.
    const std::vector<Case> cases{
        {5, 2, "05"},
        {0, 2, "00"},
        {59, 2, "59"},
        {123, 2, "123"},
        {-5, 2, "-05"},
        {-123, 2, "-123"},
        {7, 0, "7"},
        {7, 4, "0007"},
        {std::numeric_limits<std::int64_t>::min(), 2, "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Format::Pad(c.value, c.width), c.text);
    }
}

TEST(FormatTest, DollarsAreComputedInDecimal) {
    struct Case {
        std::string amount;
        std::optional<std::string> text;
    };
    // The amount stays decimal text throughout, so 1.005 rounds to 1.01 and a 20-digit amount
    // keeps every digit, which a double could not do. Trailing zeros go, so 4.50 gives "$4.5", and
    // the minus sign follows the dollar sign. Spaces around the number are accepted; exponents,
    // commas, a second point or no digits at all give no value.
    const std::vector<Case> cases{
        {"4.50", "$4.5"},
        {"4.567", "$4.57"},
        {"4", "$4"},
        {"4.565", "$4.57"},
        {"4.564999", "$4.56"},
        {"1.005", "$1.01"},
        {"0.005", "$0.01"},
        {"0.001", "$0"},
        {"-0.004", "$0"},
        {"-4.5", "$-4.5"},
        {"99.999", "$100"},
        {"1234.5", "$1234.5"},
        {" 2.10 ", "$2.1"},
        {".5", "$0.5"},
        {"+3", "$3"},
        {"12345678901234567890.125", "$12345678901234567890.13"},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1e3", std::nullopt},
        {"4,50", std::nullopt},
        {"4.5.6", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"$4", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(Format::Dollars(c.amount), c.text);
    }
    EXPECT_EQ(Format::DollarsFromCents(450), "$4.5");
    EXPECT_EQ(Format::DollarsFromCents(457), "$4.57");
    EXPECT_EQ(Format::DollarsFromCents(400), "$4");
    // The cents need their leading zero: 5 is $0.05 and not $0.5, while the trailing zero of 450
    // is dropped.
    EXPECT_EQ(Format::DollarsFromCents(5), "$0.05");
    EXPECT_EQ(Format::DollarsFromCents(0), "$0");
    EXPECT_EQ(Format::DollarsFromCents(-120), "$-1.2");
}

TEST(FormatTest, SizesAndTruthValues) {
    EXPECT_EQ(Format::Megabytes(12.345), "12.35 MB");
    EXPECT_EQ(Format::Megabytes(0), "0.00 MB");
    // The argument is in megabytes already, so the caller divides: 1572864 / 1048576 is 1.5.
    // Thousands are not grouped here, as the 2048 below shows.
    EXPECT_EQ(Format::Megabytes(1572864.0 / 1048576.0), "1.50 MB");
    EXPECT_EQ(Format::Megabytes(2048), "2048.00 MB");
    EXPECT_EQ(Format::Bool(true), "True");
    EXPECT_EQ(Format::Bool(false), "False");
}

TEST(FormatTest, DateTextsArePaddedFieldByField) {
    const LocalDateTime morning{2024, 3, 5, 7, 8, 9};
    EXPECT_EQ(Format::DateTime(morning), "2024-03-05 07:08:09");
    EXPECT_EQ(Format::TimeOfDay(morning), "07:08:09");
    // The month stands before the day, so this is the fifth of March.
    EXPECT_EQ(Format::MonthDayTime(morning), "03/05 07:08");
    // The year is filled up to four digits, which the parser below also demands.
    EXPECT_EQ(Format::DateTime({5, 12, 31, 23, 59, 59}), "0005-12-31 23:59:59");
}

TEST(FormatTest, DateParsingAcceptsExactlyTheWrittenForm) {
    struct Case {
        std::string text;
        bool ok;
    };
    // Both the shape and the calendar count: 29 February passes in 2024 and fails in 2023, and the
    // year 0000 is refused while 0001 is accepted. A missing zero, a T in the middle, spaces at
    // the ends or full-width digits are refused as well.
    const std::vector<Case> cases{
        {"2024-02-29 23:59:59", true},
        {"0001-01-01 00:00:00", true},
        {"9999-12-31 23:59:59", true},
        {"2023-02-29 10:00:00", false},
        {"2024-04-31 10:00:00", false},
        {"2024-13-01 00:00:00", false},
        {"2024-00-10 00:00:00", false},
        {"0000-01-01 00:00:00", false},
        {"2024-01-01 24:00:00", false},
        {"2024-01-01 00:60:00", false},
        {"2024-01-01 00:00:60", false},
        {"2024-1-01 00:00:00", false},
        {"2024-01-01T00:00:00", false},
        {" 2024-01-01 00:00:00", false},
        {"2024-01-01 00:00:00 ", false},
        {"2024-01-01", false},
        {"", false},
        {"2024-01-01 0a:00:00", false},
        {"２０２４-01-01 00:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Filled with other values beforehand, so that a refusal which left the variable untouched
        // would be noticed.
        LocalDateTime parsed{2000, 6, 6, 6, 6, 6};
        ASSERT_EQ(Format::TryParseDateTime(c.text, parsed), c.ok);
        if (c.ok) {
            // Writing the parsed value again must give the same text, which checks all its fields
            // at once.
            EXPECT_EQ(Format::DateTime(parsed), c.text);
            // The text names no time zone, so none may be made up.
            EXPECT_FALSE(parsed.utcOffsetSeconds.has_value());
        } else {
            EXPECT_EQ(parsed, LocalDateTime{});
        }
    }
}

TEST(FormatTest, InvariantDateTimeReadsBackAndRefusesOtherForms) {
    EXPECT_EQ(Format::InvariantDateTime({2024, 3, 5, 7, 8, 9}), "03/05/2024 07:08:09");
    struct Case {
        std::string text;
        bool ok;
    };
    // The month comes first and is never swapped with the day: 13/05 and 31/12 are refused, since
    // there is no month 13 or 31.
    const std::vector<Case> cases{
        {"02/29/2024 23:59:59", true},
        {"12/31/9999 23:59:59", true},
        {"01/01/0001 00:00:00", true},
        {"13/05/2024 10:00:00", false},  // a day-first text does not read as another date
        {"31/12/2024 10:00:00", false},
        {"02/29/2023 10:00:00", false},
        {"2024-03-05 07:08:09", false},
        {"3/5/2024 7:08:09", false},
        {"03/05/2024 07:08:09 PM", false},
        {"03.05.2024 07:08:09", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // As above, the old contents show whether a refusal resets the result.
        LocalDateTime parsed{2000, 6, 6, 6, 6, 6};
        ASSERT_EQ(Format::TryParseInvariantDateTime(c.text, parsed), c.ok);
        if (c.ok) {
            EXPECT_EQ(Format::InvariantDateTime(parsed), c.text);
        } else {
            EXPECT_EQ(parsed, LocalDateTime{});
        }
    }
}

}  // namespace
}  // namespace engine
