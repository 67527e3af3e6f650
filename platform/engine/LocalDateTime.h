#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

// A date and time on a local clock (the Gregorian calendar, years 1 to 9999), as the game
// shows and stores it. utcOffsetSeconds is the zone's offset (east of UTC positive) at that
// moment when it is known: conversions from an instant fill it in, parsed texts leave it
// empty. Converting back uses it only to tell apart the two instants of an hour that occurs
// twice when summer time ends.
struct LocalDateTime {
    LocalDateTime() = default;
    LocalDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                  int millisecond = 0)
        : year(year),
          month(month),
          day(day),
          hour(hour),
          minute(minute),
          second(second),
          millisecond(millisecond) {}

    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    std::optional<std::int32_t> utcOffsetSeconds;

    // Whether every field is in range: a real calendar day, 00:00:00.000 to 23:59:59.999.
    bool IsValid() const {
        if (year < 1 || year > 9999) {
            return false;
        }
        const std::chrono::year_month_day date{std::chrono::year{year},
                                               std::chrono::month{static_cast<unsigned>(month)},
                                               std::chrono::day{static_cast<unsigned>(day)}};
        return month >= 1 && month <= 12 && day >= 1 && date.ok() && hour >= 0 && hour < 24 &&
               minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
               millisecond < 1000;
    }

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

}  // namespace engine
