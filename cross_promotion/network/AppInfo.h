#pragma once
#include <string>

// One of the maker's apps as the server knows it.
struct AppInfo {
    int id = 0;
    std::string appName;
    bool appStatus = false;  // true hides the module in this app
    std::string pkgName;
};
