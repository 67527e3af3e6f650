#pragma once
#include <cstdint>

// The user's server record.
struct UserData {
    std::int64_t id = 0;
    int integral = 0;  // points
};
