#pragma once
#include <string>

// The user's delivery profile, kept in the local archive and never read from the server.
struct UserInfo {
    std::string name;
    std::string phone;
    std::string nation;
    std::string email;
    std::string address;
};
