#pragma once
// Store links, the URL opener and profile-field checks of the module.
#include <cstdint>
#include <optional>
#include <string>

#include "cross_promotion/core/InputCheckType.h"

namespace CrossPromotion::Utils {

class UtilsManager {
  public:
    // Opens the store page of a package ("market://details?id=" + the encoded name).
    static void OpenOutSideMarketUrl(const std::string& gamePkgName);
    // "market://details?id=" followed by the package name, percent-encoded (a valid package
    // name is unchanged; anything else cannot add query items to the link).
    static std::string GetGamePlayUrl(const std::string& gameUrl);
    // Hands a server-supplied link to the platform's URL opener, for http, https and market
    // links only; any other scheme is logged and ignored.
    static void OpenOutSideWebURL(const std::string& gameUrl);
    static bool IsValidInput(InputCheckType type, const std::string& input);
    // The store's web page of a package.
    static std::string GetGameWebUrl(const std::string& gameUrl);
    // "MM/dd HH:mm" on the device's local clock; none for a missing or non-positive stamp.
    std::optional<std::string> ConvertJavaTimestampToFormattedString(
        std::optional<std::int64_t> javaTimestamp) const;
};

}  // namespace CrossPromotion::Utils
