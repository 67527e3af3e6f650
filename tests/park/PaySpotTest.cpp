// Pay spots: the payment that drains money step by step, stops where the avatar leaves and
// resumes, the purchase that hides the spot and shows its building, the groups that appear one
// after another, the ad spot, and the park's closing in the middle of a payment.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/ThreadedCallbackManager.h"
#include "core/MyEventCenter.h"
#include "core/TagIDs.h"
#include "park/BuildingCtrl.h"
#include "park/BuildingMananger.h"
#include "park/PlayerMoveTips.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/render/Material.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "tests/ads/AdsTest.h"
#include "tests/park/ParkTest.h"

namespace parktest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

// The avatar's parking place: 30 units along x, while the spots here stand between x = 0 and x =
// 8, so a walk to it ends the contact with whichever spot the avatar was on.
constexpr Vector3 kAway{30.0f, 0.0f, 0.0f};

// One attraction with one pay spot of price 100. Nothing is built in the constructor, because the
// stored money has to be chosen before the managers exist; each test therefore calls Open first.
class PaySpotTest : public ParkTest {
  protected:
    // The money goes into the store before MakeEconomy creates the managers, and the attraction is
    // made before the spot that takes it as its building. Two frames then let the new objects
    // start before the first walk.
    void Open(int storedMoney) {
        PlayerPrefs::SetInt(TagIDs::PlaygroundMoneyNum, storedMoney);
        MakeEconomy();
        player = MakePlayer(kAway);
        wheel = MakeAttraction("FerrisWheel");
        spot = MakeSpot("FerrisWheelSpot", wheel, 100, {0.0f, 0.0f, 0.0f});
        Frames(2);
    }
    // The ring's angle in degrees, in proportion to the price still open: 360 for the full 100,
    // 216 for 60.
    float Arc() const { return spot->fillMaterial()->GetFloat("_Arc2"); }
    // The dictionary is keyed by the name of the spot, not by that of its building.
    bool ForSale(const UnlockTriggerCtrl* s) const {
        return money->BuildingOfMoneyDic().ContainsKey(s->name());
    }

    GameObject* player = nullptr;
    GameObject* wheel = nullptr;
    UnlockTriggerCtrl* spot = nullptr;
};

TEST_F(PaySpotTest, ASpotOnSaleShowsItsPriceAndAFullRing) {
    Open(0);
    EXPECT_EQ(spot->moneyText->text(), "100");
    EXPECT_FLOAT_EQ(Arc(), 360.0f);
    EXPECT_FALSE(wheel->activeSelf());
    // The spot is made with first = true, so it starts on sale and without its padlock.
    EXPECT_FALSE(spot->lockImage->activeSelf());
    EXPECT_TRUE(ForSale(spot));
    // Compares addresses: if the spot drew with the loaded asset itself, paying at one spot would
    // turn the ring of the others too.
    EXPECT_NE(spot->fillMaterial(), engine::Resources::Load<engine::Material>("Materials/Fill"))
        << "each ring draws its own copy";
}

// The full price takes three seconds and a part of it the same share: 40 of 100 takes 0.4 * 3 =
// 1.2 s.
TEST_F(PaySpotTest, TooLittleMoneyPaysWhatThereIsInItsShareOfTheTime) {
    Open(40);
    Walk(player, {0.0f, 0.0f, 0.0f});
    // The amount is fixed and logged on entering: the smaller of the money at hand (40) and the
    // open price (100).
    EXPECT_TRUE(log.contains("cost:40"));
    Seconds(1.2f);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(spot->remainMoney, 60);
    EXPECT_EQ(Key("FerrisWheelRemainMoney"), 60);
    // 60 of 100 still open gives 60 / 100 * 360 = 216 degrees.
    EXPECT_NEAR(Arc(), 216.0f, 0.5f);
    EXPECT_EQ(spot->moneyText->text(), "60");
    EXPECT_TRUE(spot->gameObject().activeSelf()) << "still on sale";
    EXPECT_FALSE(wheel->activeSelf());

    // Payment begins on entering, not on standing, so the avatar has to leave before it can try
    // again. The earlier "cost:40" does not contain "cost:0", so the match below comes from this
    // second visit.
    Walk(player, kAway);
    Walk(player, {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(log.contains("cost:0")) << "no money: nothing happens";
}

TEST_F(PaySpotTest, EnoughMoneyBuysTheAttractionInThreeSeconds) {
    Open(150);
    Walk(player, {0.0f, 0.0f, 0.0f});
    // 2.9 s lies just before the end of the three seconds; the 0.2 s that follow carry the payment
    // past it.
    Seconds(2.9f);
    EXPECT_FALSE(wheel->activeSelf());
    Seconds(0.2f);
    EXPECT_EQ(Money(), 50);
    EXPECT_TRUE(wheel->activeSelf());
    EXPECT_FALSE(spot->gameObject().activeSelf());
    EXPECT_EQ(Key("FerrisWheelIsUnlock"), 1);
    EXPECT_FALSE(ForSale(spot));
    EXPECT_EQ(attractions->BuildingCount(), 1);
    // The money drains in many steps, yet both sounds belong to the purchase as a whole and play
    // once.
    EXPECT_EQ(OneShots("c3"), 1) << "the payment sound";
    EXPECT_EQ(OneShots("c2"), 1) << "the unlock sound";
}

TEST_F(PaySpotTest, LeavingHalfWayKeepsWhatWasPaidAndTheNextVisitPaysTheRest) {
    Open(500);
    Walk(player, {0.0f, 0.0f, 0.0f});
    // Half of the three seconds should pay half the price. The 0.04 s taken off allow for the
    // fixed steps that the walks run themselves, and the tolerance of 2 below takes up the rest.
    Seconds(1.5f - 0.04f);
    Walk(player, kAway);
    const int left = spot->remainMoney;
    EXPECT_NEAR(left, 50, 2);
    EXPECT_EQ(Key("FerrisWheelRemainMoney"), left);
    // With 50 left, 50 has been paid and 450 must remain. A step that changed only one of the two
    // sums would break this.
    EXPECT_EQ(Money(), 500 - (100 - left)) << "money and price agree";
    Seconds(1.0f);
    EXPECT_EQ(spot->remainMoney, left) << "nothing moves while away";

    Walk(player, {0.0f, 0.0f, 0.0f});
    // The rest is paid at the same speed as before: 50 left takes 50 / 100 * 3 = 1.5 s, plus 0.1 s
    // of margin.
    Seconds(left / 100.0f * 3.0f + 0.1f);
    EXPECT_TRUE(wheel->activeSelf());
    // Both visits together cost exactly the price of 100, so the interruption neither loses nor
    // charges money twice.
    EXPECT_EQ(Money(), 400);
}

TEST_F(PaySpotTest, ABoughtSpotLeavesTheGuidanceListAndAfterARestartRemovesItself) {
    Open(150);
    // The list is searched by value, so an entry built here finds the one the spot added. The 2
    // goes with pay spots; gem spots are listed with 1.
    const InteractiveArea area{2, &spot->gameObject()};
    ASSERT_TRUE(PlayerMoveTips::interactiveAreaList().Contains(area));
    Walk(player, {0.0f, 0.0f, 0.0f});
    Seconds(3.2f);
    ASSERT_TRUE(wheel->activeSelf());
    EXPECT_FALSE(PlayerMoveTips::interactiveAreaList().Contains(area))
        << "the arrow never points at a spot that is already paid";

    // The next visit: the same objects from the store.
    UseShippedAssets();
    PlayerPrefs::SetInt("FerrisWheelIsUnlock", 1);  // a fresh runtime has a fresh store
    MakeEconomy();
    wheel = MakeAttraction("FerrisWheel");
    // Held by a handle because the spot destroys itself while starting: the handle then turns
    // false, where a plain pointer would dangle.
    engine::Handle<UnlockTriggerCtrl> again = MakeSpot("FerrisWheelSpot", wheel, 100, {});
    Frames(2);
    EXPECT_FALSE(again) << "the spot removed itself";
    EXPECT_TRUE(wheel->activeSelf());
    // The attraction is counted from its stored key, without a purchase in this run.
    EXPECT_EQ(attractions->BuildingCount(), 1);
}

TEST_F(PaySpotTest, ClosingTheParkStopsThePaymentAtOnce) {
    Open(500);
    Walk(player, {0.0f, 0.0f, 0.0f});
    // About a fifth of the three seconds: some 20 of 100 is paid when the park closes.
    Seconds(0.6f);
    MyEventCenter::Broadcast(MyEventType::ClosePlayground);
    const int left = spot->remainMoney;
    const int stored = Money();
    // The open part would need only about 2.4 s more, so a payment that was still running would
    // have finished by now.
    Seconds(3.0f);
    EXPECT_EQ(spot->remainMoney, left);
    EXPECT_EQ(Money(), stored);
    EXPECT_EQ(Key("FerrisWheelRemainMoney"), left);
    EXPECT_EQ(stored, 500 - (100 - left)) << "the saved money and price agree";
    EXPECT_FALSE(wheel->activeSelf());
}

// The spots of A name group B as their successor, so buying the last open spot of A reveals B.
// Each spot has its own attraction, named like the spot without "Spot".
class SpotGroupTest : public ParkTest {
  protected:
    // Two groups of spots: A (three spots, on sale) and B (two spots, hidden).
    void Open() {
        MakeEconomy();
        player = MakePlayer(kAway);
        groupA = Make("GroupA");
        groupB = Make("GroupB");
        // The spots stand 4 units apart and the groups 8 units apart, which leaves gaps between
        // the triggers and lets the avatar stand on one spot at a time.
        for (int i = 0; i < 3; ++i) {
            const std::string n = "A" + std::to_string(i);
            a[i] = MakeSpot(n + "Spot", MakeAttraction(n), 10, {4.0f * i, 0.0f, 0.0f}, groupA);
            // Set on each spot of A, since any of them may be the one that is bought last.
            a[i]->nextUnlockBulidings = groupB;
        }
        for (int i = 0; i < 2; ++i) {
            const std::string n = "B" + std::to_string(i);
            // With first = false the spot starts hidden unless its IsShow key says that it was
            // revealed before.
            b[i] =
                MakeSpot(n + "Spot", MakeAttraction(n), 20, {4.0f * i, 0.0f, 8.0f}, groupB, false);
        }
        Frames(2);
    }
    // Pays one spot off and steps away again; the store must hold at least the open price. The
    // cast matters: 7 of 20 as whole numbers would give 0 and no waiting time, instead of 0.35 * 3
    // = 1.05 s.
    void Buy(UnlockTriggerCtrl* s) {
        Walk(player, s->transform().position());
        Seconds(static_cast<float>(s->remainMoney) / s->unlockMoney * 3.0f + 0.1f);
        Walk(player, kAway);
    }
    // A hidden spot keeps its object and shows a padlock in place of its price. Its collider is
    // off as well, so stepping on it cannot start a payment.
    bool Hidden(const UnlockTriggerCtrl* s) const {
        return s->lockImage->activeSelf() && !s->moneyText->gameObject().activeSelf() &&
               !s->GetComponent<engine::BoxCollider>()->enabled();
    }

    GameObject* player = nullptr;
    GameObject* groupA = nullptr;
    GameObject* groupB = nullptr;
    UnlockTriggerCtrl* a[3] = {};
    UnlockTriggerCtrl* b[2] = {};
};

TEST_F(SpotGroupTest, TheNextGroupAppearsOnlyWhenEverySpotOfTheGroupIsUnlocked) {
    PlayerPrefs::SetInt(TagIDs::PlaygroundMoneyNum, 1000);
    PlayerPrefs::SetInt("B1RemainMoney", 7);  // paid in part on an earlier visit
    Open();
    EXPECT_TRUE(Hidden(b[0]));
    EXPECT_TRUE(Hidden(b[1]));
    EXPECT_FALSE(money->BuildingOfMoneyDic().ContainsKey("B0Spot"));

    // Bought in the order 0, 2, 1, which shows that the number of unlocked spots decides and not
    // the purchase of the last child.
    Buy(a[0]);
    Buy(a[2]);
    EXPECT_TRUE(Hidden(b[0])) << "two of three: nothing new";
    Buy(a[1]);
    EXPECT_FALSE(Hidden(b[0]));
    EXPECT_FALSE(Hidden(b[1]));
    EXPECT_EQ(b[1]->moneyText->text(), "7") << "with its saved remaining price";
    // The reveal is stored per spot under its building's name; the restart test below starts from
    // these keys.
    EXPECT_EQ(Key("B0IsShow"), 1);
    EXPECT_TRUE(money->BuildingOfMoneyDic().ContainsKey("B1Spot"));
}

TEST_F(SpotGroupTest, ARevealedGroupStaysRevealedAfterARestart) {
    PlayerPrefs::SetInt(TagIDs::PlaygroundMoneyNum, 1000);
    // With these keys the spots of A count as bought and remove themselves during Open, so the
    // pointers in a must not be used afterwards.
    for (const char* n : {"A0", "A1", "A2"}) {
        PlayerPrefs::SetInt(std::string(n) + "IsUnlock", 1);
    }
    PlayerPrefs::SetInt("B0IsShow", 1);
    PlayerPrefs::SetInt("B1IsShow", 1);
    Open();
    EXPECT_FALSE(Hidden(b[0]));
    EXPECT_EQ(attractions->BuildingCount(), 3);
}

TEST_F(SpotGroupTest, AGroupChildThatIsNotASpotStopsTheGroupWithAnError) {
    PlayerPrefs::SetInt(TagIDs::PlaygroundMoneyNum, 1000);
    Open();
    // Added after Open, so the group has four children when the third purchase checks whether the
    // whole group is unlocked.
    Make("Decoration")->SetParent(groupA);
    Buy(a[0]);
    Buy(a[1]);
    Buy(a[2]);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "is not a pay spot"));
    EXPECT_TRUE(Hidden(b[0])) << "the next group stays hidden";
    EXPECT_TRUE(a[2]->building->activeSelf()) << "the purchase itself stands";
}

class AdSpotTest : public PaySpotTest {
  protected:
    // Hides the Open of the base class, since an ad spot needs no stored money. It needs an ad
    // network and the callback queue instead, and both are in place before the avatar can reach
    // the spot.
    void Open() {
        MakeEconomy();
        engine::GameAnalyticsSdk::Instance().FireRemoteConfigsUpdated();
        network = Make("Ads")->AddComponent<adstest::FakeNetworkManager>();
        Make("Queue")->AddComponent<ThreadedCallbackManager>();
        player = MakePlayer(kAway);
        wheel = MakeAttraction("FerrisWheel");
        // The last two arguments make the spot visible from the start and paid by an ad; nullptr
        // puts it at the root, outside any group.
        spot = MakeSpot("FerrisWheelSpot", wheel, 100, {0.0f, 0.0f, 0.0f}, nullptr, true, true);
        Frames(2);
    }
    adstest::FakeNetworkManager* network = nullptr;
};

TEST_F(AdSpotTest, OneRewardedAdAfterASecondOnTheSpotUnlocksIt) {
    Open();
    EXPECT_FALSE(ForSale(spot)) << "an ad spot is never on sale for money";
    Walk(player, {0.0f, 0.0f, 0.0f});
    // 0.9 s is still short of the second that the avatar has to stay, and 0.2 s more passes it.
    Seconds(0.9f);
    EXPECT_EQ(network->rewardedShows, 0);
    Seconds(0.2f);
    ASSERT_EQ(network->rewardedShows, 1);
    EXPECT_EQ(BaseAdsManager::rewardType.load(), BaseAdsManager::RewardType::Park_GetGem);
    EXPECT_FALSE(wheel->activeSelf()) << "nothing before the reward";

    network->Grant();
    // The granted reward takes effect in the next frame, not inside Grant.
    Frames(1);
    EXPECT_TRUE(wheel->activeSelf());
    EXPECT_EQ(Key("FerrisWheelIsUnlock"), 1);
    const auto events = engine::GameAnalyticsSdk::Instance().EventTexts();
    EXPECT_NE(std::find(events.begin(), events.end(), "Ad:Show:RewardedVideo:Tivra:WatchADAddGem"),
              events.end());
    EXPECT_EQ(engine::SocialSdk::Instance().AppEventTexts().back(), "Ad_complete");
}

TEST_F(AdSpotTest, LeavingWithinASecondAsksForNoAd) {
    Open();
    Walk(player, {0.0f, 0.0f, 0.0f});
    Seconds(0.5f);
    Walk(player, kAway);
    // 1.5 s have passed since the avatar stepped on, so a wait that leaving had not cancelled
    // would have asked for the ad by now.
    Seconds(1.0f);
    EXPECT_EQ(network->rewardedShows, 0);
}

}  // namespace
}  // namespace parktest
