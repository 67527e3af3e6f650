#include "park/OfflineTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "park/ParkKeys.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/WallClock.h"

namespace {

std::string TimestampKey(const std::string& objectName) {
    return ParkKeys::Of(objectName, ParkKeys::LastSystemTime);
}

// Seconds from the stored timestamp to now; 0, with a warning, for text that does not read back
// (written by an older form, or damaged) or names a local time the clock cannot place.
double SecondsSince(const std::string& key, const std::string& text) {
    engine::LocalDateTime stamp;
    if (!engine::Format::TryParseInvariantDateTime(text, stamp)) {
        engine::Debug::LogWarning("Park timer: unreadable time \"" + text + "\" in " + key +
                                  "; counting no time away");
        return 0.0;
    }
    const auto clock = engine::WallClock::Current();
    std::int64_t then = 0;
    try {
        then = clock->ToUnixSeconds(stamp);
    } catch (const std::exception&) {
        engine::Debug::LogWarning("Park timer: time \"" + text + "\" in " + key +
                                  " cannot be placed; counting no time away");
        return 0.0;
    }
    return static_cast<double>(clock->UnixMilliseconds()) / 1000.0 - static_cast<double>(then);
}

}  // namespace

void OfflineTimer::WriteTimestamp(const std::string& objectName) {
    engine::PlayerPrefs::SetString(
        TimestampKey(objectName),
        engine::Format::InvariantDateTime(engine::WallClock::Current()->LocalNow()));
}

int OfflineTimer::CatchUp(const std::string& objectName, int saved, int totalSeconds,
                          double& secondsDifference) {
    const std::string key = TimestampKey(objectName);
    if (!engine::PlayerPrefs::HasKey(key)) {
        secondsDifference = 0.0;
        WriteTimestamp(objectName);
        return totalSeconds;
    }
    secondsDifference = SecondsSince(key, engine::PlayerPrefs::GetString(key));
    engine::Debug::Log("距离上次保存的系统时间已过去 " +
                       engine::Format::Shortest(secondsDifference) + " 秒");
    // Whole seconds, toward zero; kept within the int range however far the clock moved.
    const double remaining = static_cast<double>(saved) - std::trunc(secondsDifference);
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(remaining, kMin, kMax));
}
