/*
 * Turns a region code or a culture name into an upper-case two-letter code, or throws; the
 * constructor cuts out the code and stores it only when IsKnownCode finds it in the fixed table.
 */
#include "platform/engine/RegionInfo.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace engine {

namespace {

// ISO 3166-1 alpha-2, officially assigned codes, in order.
constexpr std::string_view kCodes =
    "AD AE AF AG AI AL AM AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BJ BL BM BN BO BQ "
    "BR BS BT BV BW BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM "
    "DO DZ EC EE EG EH ER ES ET FI FJ FK FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS "
    "GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO IQ IR IS IT JE JM JO JP KE KG KH KI KM KN "
    "KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME MF MG MH MK ML MM MN MO MP MQ "
    "MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM "
    "PN PR PS PT PW PY QA RE RO RS RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR SS ST SV "
    "SX SY SZ TC TD TF TG TH TJ TK TL TM TN TO TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI "
    "VN VU WF WS YE YT ZA ZM ZW";

// Plain ASCII arithmetic, so the locale plays no part and bytes outside a to z pass unchanged.
std::string UpperAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return out;
}

bool IsLetters(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

}  // namespace

bool RegionInfo::IsKnownCode(std::string_view code) {
    if (code.size() != 2 || !IsLetters(code)) {
        return false;
    }
    const std::string upper = UpperAscii(code);
    // An entry is two letters and a space, so entry n starts at 3n: AD at 0, AE at 3. New codes
    // must keep that spacing.
    for (std::size_t i = 0; i + 1 < kCodes.size(); i += 3) {
        if (kCodes.substr(i, 2) == upper) {
            return true;
        }
    }
    return false;
}

RegionInfo::RegionInfo(std::string_view name) {
    std::string_view code = name;
    const std::size_t dash = name.rfind('-');
    if (dash != std::string_view::npos) {
        const std::string_view language = name.substr(0, dash);
        // The name was split at its last dash, so "zh-Hans-CN" has "zh-Hans" here, which is too
        // long. The emptied code then fails the lookup below, and both kinds of refusal share one
        // throw.
        if (language.size() < 2 || language.size() > 3 || !IsLetters(language)) {
            code = {};
        } else {
            code = name.substr(dash + 1);
        }
    }
    if (!IsKnownCode(code)) {
        throw std::invalid_argument("Culture name '" + std::string(name) +
                                    "' is not a known region.");
    }
    code_ = UpperAscii(code);
}

}  // namespace engine
