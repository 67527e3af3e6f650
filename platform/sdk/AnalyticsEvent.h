#pragma once
// One event as the analytics service received it. The kinds and values are the ones the game
// sends: progression per level, design events of the park, ad events with the network label and
// placement, and the mediation SDK's impression revenue once the service is subscribed to it.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class AnalyticsProgressionStatus : std::int32_t { Start, Complete, Fail };

enum class AnalyticsAdAction : std::int32_t { Request, Loaded, Show, Clicked, FailedShow };

enum class AnalyticsAdType : std::int32_t { Video, RewardedVideo, Interstitial, Banner, OfferWall };

// None for the ad events that carry no error.
enum class AnalyticsAdError : std::int32_t { None, Offline, InternalError };

std::string_view ToText(AnalyticsProgressionStatus status);
std::string_view ToText(AnalyticsAdAction action);
std::string_view ToText(AnalyticsAdType type);
std::string_view ToText(AnalyticsAdError error);

// What the mediation SDK reports for one paid impression.
struct AnalyticsImpression {
    std::string adNetwork;
    std::string adUnitId;
    std::string adFormat;
    double revenue = 0.0;
    std::string revenuePrecision;
};

struct AnalyticsEvent {
    enum class Kind : std::int32_t { Progression, Design, Ad, Impression };

    Kind kind = Kind::Design;
    // Progression: the progression name ("Level_3"); design: the event id ("Sell_ball").
    std::string name;
    AnalyticsProgressionStatus progressionStatus = AnalyticsProgressionStatus::Start;
    AnalyticsAdAction adAction = AnalyticsAdAction::Show;
    AnalyticsAdType adType = AnalyticsAdType::Video;
    std::string adSdkName;  // the network label ("applovin", "Tivra", "Ravo" ...)
    std::string adPlacement;
    AnalyticsAdError adError = AnalyticsAdError::None;
    AnalyticsImpression impression;

    // A one-line form for tests and logs:
    //   "Progression:Start:Level_3", "Design:Enter_park",
    //   "Ad:Show:RewardedVideo:applovin:Double_Money" (":InternalError" appended for an error),
    //   "Impression:AppLovin:unit-1:REWARDED:0.25:exact".
    std::string Text() const;
};

}  // namespace engine
