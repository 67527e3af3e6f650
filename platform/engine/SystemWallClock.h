#pragma once
#include "platform/engine/WallClock.h"

namespace engine {

// The device's clock and time zone (the zone comes from the C library, as TZ and
// /etc/localtime configure it).
class SystemWallClock final : public WallClock {
  public:
    std::int64_t UnixMilliseconds() const override;
    std::int32_t UtcOffsetAt(std::int64_t unixSeconds) const override;
};

}  // namespace engine
