#pragma once
#include <cstdint>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/LocalDateTime.h"

// Small lookups shared by several subsystems.
class CommonTools {
  public:
    // The first root object of the active scene with exactly this name; children and other
    // scenes are not searched.
    static engine::GameObject* FindSceneRoot(std::string_view name);

    // Unix seconds of a local date and time, through the device's time zone at that date (so
    // summer time is accounted for; the current local time gives the current Unix time).
    static std::int64_t ConvertTimeStamp(const engine::LocalDateTime& time);
    // The time stamp of the Unix epoch itself: 0.
    static std::int64_t DefaultTimeStamp();
};
