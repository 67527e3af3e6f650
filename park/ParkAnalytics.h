#pragma once
// The park's analytics events in one place: design events ("Enter_park", "Sell_ball",
// "Build_park_" + building, "Collect_gem") and the completion of one of the park's rewarded ads.
#include <string>

class ParkAnalytics {
  public:
    ParkAnalytics() = delete;

    static void SendDesign(const std::string& eventId);
    // A granted park reward: the ad event of the game's own placement "WatchADAddGem" (network
    // label "Tivra") and the social SDK's "Ad_complete".
    static void SendRewardedAdComplete();
};
