#pragma once
#include <string>
#include <vector>

#include "cross_promotion/network/AppInfo.h"

// The server's region answer.
struct AppHostAndInfo {
    std::string apiHost;  // base URL of every later API request; empty keeps the configured one
    int areaStatus = 0;   // an AreaStatus value
    std::vector<AppInfo> appInfoList;
};
