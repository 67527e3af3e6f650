#pragma once
// What the social SDK answers the test scene's login, payment and share requests with.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SocialAccessToken {
    std::string userId;
    std::vector<std::string> permissions;
    bool expired = false;
};

// The answer to a login or to a login-status request.
struct SocialLoginResult {
    std::string error;  // empty unless it failed
    bool cancelled = false;
    std::optional<SocialAccessToken> accessToken;
};

// The answer to a canvas payment or a link share.
struct SocialResult {
    std::string error;  // empty unless it failed
    bool cancelled = false;
    std::string rawResult;  // the payment's answer text
    std::string postId;     // the share's post, if one was made
};

}  // namespace engine
