/*
 * Builds store links from package names, opens links through the platform, checks profile fields
 * and formats server time stamps. The link builders percent-encode their argument, while
 * OpenOutSideWebURL takes a full link and filters it by scheme. Nothing here keeps state between
 * calls apart from two compiled patterns.
 */
#include "cross_promotion/core/UtilsManager.h"

#include <exception>
#include <regex>

#include "platform/engine/Debug.h"
#include "platform/engine/Strings.h"
#include "platform/engine/UrlOpener.h"
#include "platform/engine/WallClock.h"
#include "platform/net/Url.h"

namespace CrossPromotion::Utils {

namespace {
constexpr const char* kMarketPrefix = "market://details?id=";
constexpr const char* kStoreWebPage = "https://play.google.com/store/apps/details?id=";
}  // namespace

std::string UtilsManager::GetGamePlayUrl(const std::string& gameUrl) {
    return kMarketPrefix + engine::Url::PercentEncode(gameUrl);
}

std::string UtilsManager::GetGameWebUrl(const std::string& gameUrl) {
    return kStoreWebPage + engine::Url::PercentEncode(gameUrl);
}

void UtilsManager::OpenOutSideMarketUrl(const std::string& gamePkgName) {
    engine::UrlOpener::OpenURL(GetGamePlayUrl(gamePkgName));
}

void UtilsManager::OpenOutSideWebURL(const std::string& gameUrl) {
    const std::optional<engine::Url> url = engine::Url::Parse(gameUrl);
    const bool allowed =
        url && (url->scheme == "http" || url->scheme == "https" || url->scheme == "market");
    if (!allowed) {
        engine::Debug::LogWarning("[CrossPromotion] 已忽略不支持的链接: " + gameUrl);
        return;
    }
    engine::UrlOpener::OpenURL(gameUrl);
}

bool UtilsManager::IsValidInput(InputCheckType type, const std::string& input) {
    // Tested before the type, so blank text fails even for None, which otherwise accepts anything.
    if (engine::Strings::IsNullOrWhiteSpace(input)) {
        return false;
    }
    try {
        switch (type) {
            case InputCheckType::Phone: {
                // An optional plus, a first digit from 1 to 9 and 1 to 14 more digits: "+12"
                // passes, while "012" and anything with spaces or dashes fail.
                static const std::regex phone(R"(^\+?[1-9]\d{1,14}$)");
                return std::regex_match(input, phone);
            }
            case InputCheckType::Email: {
                // Needs exactly one @, no whitespace, and a dot with text on both sides after the
                // @.
                static const std::regex email(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)");
                return std::regex_match(input, email);
            }
            default:
                return true;
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Error validating input: ") + error.what());
        return false;
    }
}

std::optional<std::string> UtilsManager::ConvertJavaTimestampToFormattedString(
    std::optional<std::int64_t> javaTimestamp) const {
    if (!javaTimestamp || *javaTimestamp <= 0) {
        return std::nullopt;
    }
    try {
        // The stamp is in milliseconds and the clock takes whole seconds, so 1999 becomes 1.
        const engine::LocalDateTime local =
            engine::WallClock::Current()->ToLocal(*javaTimestamp / 1000);
        // Each part is padded to two digits: 7 March at 9:05 gives "03/07 09:05", without the
        // year.
        const std::string text = fmt::format("{:02}/{:02} {:02}:{:02}", local.month, local.day,
                                             local.hour, local.minute);
        engine::Debug::Log("时间戳转换格式化: " + text);
        return text;
    } catch (const std::exception& error) {
        engine::Debug::Log(std::string("Error converting Java timestamp: ") + error.what());
        return std::nullopt;
    }
}

}  // namespace CrossPromotion::Utils
