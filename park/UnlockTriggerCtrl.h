#pragma once
// A pay spot that sells its building. While the avatar stands on it, park money drains into the
// spot (the whole price takes TOTAL_TIME seconds, a part proportionally less) with coins flying
// from the avatar; what is paid is saved step by step, so leaving (or quitting) keeps a partial
// payment. When the whole price is paid the spot goes and its building appears. An ad spot
// (`isAD`) is bought with one rewarded ad instead.
//
// Spots come in groups: the children of one parent. A group's spots are hidden (padlock only)
// until every spot of the previous group is unlocked; the last spot of a group to unlock reveals
// the group under `nextUnlockBulidings`. Every child of a group's parent must be a spot.
#include <string_view>

#include "park/TriggerCtrl.h"
#include "platform/engine/Coroutine.h"

class UnlockTriggerCtrl : public TriggerCtrl {
  public:
    static constexpr std::string_view kTypeName = "UnlockTriggerCtrl";
    static constexpr float kCoinPeriodSeconds = 0.075f;
    static constexpr float kAdDelaySeconds = 1.0f;
    static constexpr int kPaymentClip = 3;
    static constexpr int kUnlockClip = 2;

    bool isFirstTrigger = false;  // the first group: on sale from the start
    engine::Handle<engine::GameObject> lockImage;
    engine::Handle<engine::GameObject> nextUnlockBulidings;  // parent of the next group's spots

    void Init() override;
    // The spot's remaining price into the sale table, under the spot's own object name.
    void RecordMoneyData();
    // The spot out of the sale table and out of the guidance list.
    void CleanMoneyData();
    // Pays `cost` of the remaining price from the park money.
    void DOCost(int cost);
    // Completes the purchase (and reveals the next group when this one is complete).
    void UnlockBuilding();
    // Asks for the rewarded ad of an ad spot.
    void ShowAD();

    // Money is draining into the spot now.
    bool IsPaying() const { return _costTween.IsActive(); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    engine::Routine CoinFlights();
    void LaunchCoin();
    // True when every spot of this spot's group is unlocked; false (with an error) when a
    // child of the group is not a spot.
    bool GroupUnlocked() const;
    void RevealNextGroup() const;
};
