#pragma once
#include <cstdint>

// The region's status in the server's region answer.
enum class AreaStatus : std::int32_t { OpenAndReport = 0, OpenButNotReport = 1, Close = 2 };
