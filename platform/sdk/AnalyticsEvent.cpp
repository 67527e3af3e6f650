/*
 * Turns analytics events into one line of text, with fields joined by colons. Text() picks the
 * fields that belong to the event's kind and ignores the rest, and the ToText overloads supply the
 * words for its enum values. Nothing here changes the event.
 */
#include "platform/sdk/AnalyticsEvent.h"

#include "platform/engine/Format.h"

namespace engine {

// The returned view points at a string literal, so it stays valid for the whole run; the same
// holds for the other overloads.
std::string_view ToText(AnalyticsProgressionStatus status) {
    switch (status) {
        case AnalyticsProgressionStatus::Start:
            return "Start";
        case AnalyticsProgressionStatus::Complete:
            return "Complete";
        case AnalyticsProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the listed ones, such as a number cast to the enum.
    return "Undefined";
}

std::string_view ToText(AnalyticsAdAction action) {
    switch (action) {
        case AnalyticsAdAction::Request:
            return "Request";
        case AnalyticsAdAction::Loaded:
            return "Loaded";
        case AnalyticsAdAction::Show:
            return "Show";
        case AnalyticsAdAction::Clicked:
            return "Clicked";
        case AnalyticsAdAction::FailedShow:
            return "FailedShow";
    }
    return "Undefined";
}

std::string_view ToText(AnalyticsAdType type) {
    switch (type) {
        case AnalyticsAdType::Video:
            return "Video";
        case AnalyticsAdType::RewardedVideo:
            return "RewardedVideo";
        case AnalyticsAdType::Interstitial:
            return "Interstitial";
        case AnalyticsAdType::Banner:
            return "Banner";
        case AnalyticsAdType::OfferWall:
            return "OfferWall";
    }
    return "Undefined";
}

std::string_view ToText(AnalyticsAdError error) {
    switch (error) {
        case AnalyticsAdError::None:
            return "None";
        case AnalyticsAdError::Offline:
            return "Offline";
        case AnalyticsAdError::InternalError:
            return "InternalError";
    }
    return "Undefined";
}

// An event left at its defaults is a design event without a name and gives "Design:".
std::string AnalyticsEvent::Text() const {
    std::string out;
    switch (kind) {
        case Kind::Progression:
            out.append("Progression:").append(ToText(progressionStatus)).append(":").append(name);
            break;
        case Kind::Design:
            out.append("Design:").append(name);
            break;
        // Empty fields keep their colons, so the parts before the error stay in fixed places: a
        // failed interstitial from "applovin" with no placement, while offline, gives
        // "Ad:FailedShow:Interstitial:applovin::Offline".
        case Kind::Ad:
            out.append("Ad:")
                .append(ToText(adAction))
                .append(":")
                .append(ToText(adType))
                .append(":")
                .append(adSdkName)
                .append(":")
                .append(adPlacement);
            // The error is the only optional part; without one the line ends at the placement,
            // with no trailing colon.
            if (adError != AnalyticsAdError::None) {
                out.append(":").append(ToText(adError));
            }
            break;
        case Kind::Impression:
            out.append("Impression:")
                .append(impression.adNetwork)
                .append(":")
                .append(impression.adUnitId)
                .append(":")
                .append(impression.adFormat)
                .append(":")
                .append(Format::Shortest(impression.revenue))
                .append(":")
                .append(impression.revenuePrecision);
            break;
    }
    return out;
}

}  // namespace engine
