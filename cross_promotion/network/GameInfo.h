#pragma once
#include <string>

// A promoted game of the server's lists.
struct GameInfo {
    std::string gameName;
    std::string gameIcon;  // relative to the resource base URL, or a full URL
    std::string gamePkgName;
    std::string gameUrl;
    bool recommendStatus = false;  // installing it earns the promotion reward
};
