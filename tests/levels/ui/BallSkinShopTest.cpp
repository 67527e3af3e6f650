// The skin raffle and the slots: the rising price and the button that guards it, the 1.96 s
// raffle that wins the skin lit last, a fresh install's owned slots, choosing one slot of a
// page, and the rewarded-ad gems that arrive only with a granted ad.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ads/ThreadedCallbackManager.h"
#include "core/MyEventCenter.h"
#include "core/TagIDs.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/ui/Text.h"
#include "tests/ads/AdsTest.h"
#include "tests/levels/ui/ShopTest.h"

namespace leveltest {
namespace {

using engine::PlayerPrefs;

// The slots whose raffle highlight is on.
std::vector<int> LitSkins() {
    std::vector<int> lit;
    // Slots count from 1 here while randomSkinIndex counts from 0, so slot n is index n - 1.
    for (int n = 1; n <= BallSkinShopGroup::kSkinCount; ++n) {
        if (ShopTest::Shown(ShopTest::Skin(n).lightBg)) {
            lit.push_back(n);
        }
    }
    return lit;
}

// Asks for each slot by its stored name, in slot order, so the result is sorted and a newly won
// skin comes after skin 1.
std::vector<int> OwnedSkins() {
    std::vector<int> owned;
    for (int n = 1; n <= BallSkinShopGroup::kSkinCount; ++n) {
        if (ShopTest::Owned("Skin" + std::to_string(n))) {
            owned.push_back(n);
        }
    }
    return owned;
}

// Compares whole texts over everything the social SDK has recorded, so an expected 1 also catches
// an event sent twice.
int Sent(const std::string& name) {
    int sent = 0;
    for (const auto& event : engine::SocialSdk::Instance().AppEventTexts()) {
        sent += event == name ? 1 : 0;
    }
    return sent;
}

using BallSkinShopTest = ShopTest;

TEST_F(BallSkinShopTest, AFreshInstallOwnsTheFirstSkinAndTrailZeroOnly) {
    // The argument is the gem balance the shop opens with; at 0 no raffle can be afforded.
    Open(0);
    EXPECT_EQ(OwnedSkins(), std::vector<int>{1});
    EXPECT_TRUE(Owned("BallTrail0"));
    for (const char* locked : {"BallTrail1", "BallTrail2", "BallTrail3"}) {
        EXPECT_FALSE(Owned(locked)) << locked;
        EXPECT_FALSE(Slot(locked)._button->interactable()) << locked;
    }
    EXPECT_TRUE(Skin(1)._button->interactable());
    EXPECT_TRUE(Shown(Skin(1).bgImage));
    EXPECT_FALSE(Skin(2)._button->interactable());
    EXPECT_FALSE(Shown(Skin(2).bgImage));
    EXPECT_FALSE(Skin(2).ballImage->gameObject().activeSelf());
    // Sibling positions count from 0, so the fourth slot reads 3.
    EXPECT_EQ(Skin(4).siblingIndex, 3);
}

// The price is 200 times one more than the raffles already bought: 0 gives 200, 2 gives 600 and 8
// gives 1800. ownedSkins is the number of slots owned from the first one on, which matters apart
// from the gems, since a full collection turns the button off at any balance.
struct PriceCase {
    const char* what;
    int rafflesBought;
    int gems;
    int ownedSkins;
    const char* priceText;
    bool interactable;
};

TEST_F(BallSkinShopTest, TheRaffleButtonIsInteractableOnlyWhenTheBalanceCoversThePrice) {
    const PriceCase cases[] = {
        {"first raffle, one gem short", 0, 199, 1, "200", false},
        {"first raffle, exactly the price", 0, 200, 1, "200", true},
        {"third raffle costs 600", 2, 599, 3, "600", false},
        {"third raffle, affordable", 2, 600, 3, "600", true},
        {"every skin owned", 8, 100000, 9, "1800", false},
    };
    Open(0);
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Whatever its name says, this key counts the raffles bought: a paid raffle raises it by
        // one, and the price follows it.
        PlayerPrefs::SetInt(TagIDs::WatchADToGetGemTimes, c.rafflesBought);
        PlayerPrefs::SetInt(TagIDs::SavedGemNum, c.gems);
        OwnSkinsUpTo(c.ownedSkins);
        // Emptied so that the lines looked for below come from this call and not from an earlier
        // case.
        log.clear();
        Group().InitializeRaffleButton();
        EXPECT_EQ(Group().unlockGemNumText->text(), c.priceText);
        EXPECT_EQ(RaffleButton().interactable(), c.interactable);
        // Kept apart from c.interactable because the last case tells them apart: 100000 gems cover
        // 1800, so no shortage is logged although the button is off.
        const bool shortOfGems = c.gems < BallSkinShopGroup::Price();
        EXPECT_EQ(log.hasLine(engine::LogLevel::Info, "金币不足"), shortOfGems);
        EXPECT_EQ(log.hasLine(engine::LogLevel::Info, "已有金币：" + std::to_string(c.gems)),
                  shortOfGems);
    }
}

TEST_F(BallSkinShopTest, ARaffleTakesThePriceAndWinsTheSkinLitLastAfterOnePointNineSixSeconds) {
    // The first raffle costs 200, which leaves 800 of the 1000; that still covers the second price
    // of 400, so the button can come back at the end.
    Open(1000);
    ASSERT_TRUE(RaffleButton().interactable());
    RaffleButton().onClick().Invoke();
    EXPECT_EQ(Gems(), 800);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::WatchADToGetGemTimes, 0), 1);
    EXPECT_FALSE(RaffleButton().interactable());
    EXPECT_EQ(Sent("click_gemunlockskin"), 1);
    // The skin is stored with the payment, so a game closed during the light-ups keeps it.
    const std::vector<int> owned = OwnedSkins();
    ASSERT_EQ(owned.size(), 2u);
    // The list runs in slot order and slot 1 is owned from the start, so the second entry is the
    // prize whichever slot was drawn.
    const int won = owned[1];

    Seconds(1.9f);
    EXPECT_FALSE(Using("Skin" + std::to_string(won))) << "put on only at 1.96 s";
    EXPECT_FALSE(RaffleButton().interactable());
    ASSERT_EQ(LitSkins().size(), 1u);

    // Together with the 1.9 s above this makes 2.0 s, just past the moment of the win.
    Seconds(0.1f);
    EXPECT_EQ(OwnedSkins(), owned);
    // The light-up, the win and the refresh are all due at 1.96 s: in that order, the skin won
    // is the one still lit, and the refreshed button sees it owned.
    EXPECT_EQ(LitSkins(), std::vector<int>{won});
    EXPECT_TRUE(Using("Skin" + std::to_string(won)));
    EXPECT_FALSE(Using("Skin1"));
    EXPECT_TRUE(Shown(Skin(won).selectedBox));
    EXPECT_EQ(Group().randomSkinIndex, won - 1);
    EXPECT_TRUE(RaffleButton().interactable()) << "800 gems cover the next price";
    EXPECT_EQ(Group().unlockGemNumText->text(), "400");
}

TEST_F(BallSkinShopTest, WithOneLockedSkinLeftEveryLightUpHitsItAndTheButtonStaysOffAfterward) {
    OwnSkinsUpTo(8);
    Open(5000);
    RaffleButton().onClick().Invoke();
    std::set<int> everLit;
    // Looks at the highlights after every frame, since a look at the end alone would miss a light
    // that fell on an owned slot on the way. The frames have to outlast the 1.96 s, because the
    // win is checked right after them.
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        for (int n : LitSkins()) {
            everLit.insert(n);
        }
    }
    EXPECT_EQ(everLit, std::set<int>{9});
    EXPECT_TRUE(Owned("Skin9"));
    EXPECT_TRUE(Using("Skin9"));
    EXPECT_FALSE(RaffleButton().interactable()) << "no skin left to win";
    // Opening the shop again must not revive the button; the balance still covers the next price,
    // so it is the full collection that keeps it off.
    shop->SetActive(false);
    shop->SetActive(true);
    EXPECT_FALSE(RaffleButton().interactable());
}

TEST_F(BallSkinShopTest, ReopeningTheShopDuringARaffleDoesNotLetASecondOneBePaid) {
    Open(5000);
    RaffleButton().onClick().Invoke();
    Seconds(0.5f);
    // Reopening the panel and the broadcast after it are two ways to have the button set up again
    // in mid-raffle. The gems would cover another raffle and skins are still locked, so the
    // running raffle is the one reason for the button to stay off.
    ui->CloseShopPanel();
    ui->OpenShopPanel();
    EXPECT_FALSE(RaffleButton().interactable());
    MyEventCenter::Broadcast(MyEventType::InitializeRaffleButton);
    EXPECT_FALSE(RaffleButton().interactable());
    // 0.5 s and 1.6 s make 2.1 s, past the end of the raffle. Two owned skins then mean that
    // exactly one was won.
    Seconds(1.6f);
    EXPECT_EQ(OwnedSkins().size(), 2u);
    EXPECT_TRUE(RaffleButton().interactable());
}

TEST_F(BallSkinShopTest, PricesRiseWithEveryRaffleBought) {
    // The sum covers the three raffles exactly, so any wrong price shows up as a button that is
    // off too early or a balance other than 0.
    Open(200 + 400 + 600);
    for (int price : {200, 400, 600}) {
        SCOPED_TRACE(price);
        const int before = Gems();
        ASSERT_TRUE(RaffleButton().interactable());
        RaffleButton().onClick().Invoke();
        EXPECT_EQ(Gems(), before - price);
        // The button stays off until the raffle ends at 1.96 s, so a shorter wait would fail the
        // check at the top of the next round.
        Seconds(2.0f);
    }
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(OwnedSkins().size(), 4u);
    EXPECT_FALSE(RaffleButton().interactable());
    EXPECT_EQ(Group().unlockGemNumText->text(), "800");
}

TEST_F(BallSkinShopTest, ADrawThatFindsNoLockedSkinGivesSlotZeroAndKeepsTheLastIndex) {
    Open(0);
    OwnSkinsUpTo(9);
    // Any value but 0 will do: 0 is also a real slot index, so it is the untouched 5 that shows
    // nothing was drawn.
    Group().randomSkinIndex = 5;
    EXPECT_EQ(Group().GetRandomChild(), 0);
    EXPECT_EQ(Group().randomSkinIndex, 5);
}

TEST_F(BallSkinShopTest, ChoosingASlotMarksItAloneAmongItsPage) {
    struct ChoiceCase {
        const char* chosen;
        std::vector<std::string> page;
        MyEventType event;
    };
    const ChoiceCase cases[] = {
        {"Skin3", {"Skin1", "Skin2", "Skin3", "Skin4"}, MyEventType::ChangeBallSkin},
        {"BallTrail2",
         {"BallTrail0", "BallTrail1", "BallTrail2", "BallTrail3"},
         MyEventType::ChangeBallTrail},
    };
    Open(0);
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Unlocks and marks the whole page, a state that choosing slots would not produce, so that
        // one press has several marks to clear.
        for (const std::string& slot : c.page) {
            PlayerPrefs::SetInt(slot + "isUnlock", 1);
            PlayerPrefs::SetInt(slot + "isUsing", 1);
        }
        int heard = 0;
        MyEventCenter::AddListener<>(c.event, CallBack<>([&heard] { ++heard; }));
        // The keys were written past the slots, so the shop goes off and on to let them take in
        // the stored state before the press.
        shop->SetActive(false);
        shop->SetActive(true);
        Slot(c.chosen)._button->onClick().Invoke();
        for (const std::string& slot : c.page) {
            EXPECT_EQ(Using(slot), slot == c.chosen) << slot;
            EXPECT_EQ(Shown(Slot(slot).selectedBox), slot == c.chosen) << slot;
        }
        // One event for the choice, even though the other slots of the page lose their marks in
        // the same press.
        EXPECT_EQ(heard, 1);
    }
    EXPECT_TRUE(Using("Skin3")) << "choosing a trail leaves the skin alone";
}

TEST_F(BallSkinShopTest, AdGemsArriveOnlyWithAGrantedAdAndCanMakeTheRaffleAffordable) {
    Open(150);
    auto* network = Make("Network")->AddComponent<adstest::FakeNetworkManager>();
    Make("ThreadedCallbackManager")->AddComponent<ThreadedCallbackManager>();
    Frames(2);
    ASSERT_FALSE(RaffleButton().interactable());

    Object("WatchADGetGem").GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_EQ(Sent("click_adgemunlockskin"), 1);
    Seconds(1.0f);
    EXPECT_EQ(Gems(), 150) << "no grant, no gems";
    EXPECT_FALSE(RaffleButton().interactable());

    // The grant comes in off the main thread and is queued, so the balance is unchanged until a
    // frame has run. The 100 gems then make 250, enough for the first price of 200.
    network->GrantFromSdkThread();
    EXPECT_EQ(Gems(), 150) << "the grant waits for the main thread";
    Frames(1);
    EXPECT_EQ(Gems(), 250);
    EXPECT_EQ(Sent("Ad_complete"), 1);
    const auto adEvents = engine::GameAnalyticsSdk::Instance().EventTexts();
    EXPECT_EQ(
        std::count(adEvents.begin(), adEvents.end(), "Ad:Show:RewardedVideo:Tivra:WatchADAddGem"),
        1);
    EXPECT_TRUE(RaffleButton().interactable());
}

TEST_F(BallSkinShopTest, AGrantArrivingAfterTheShopIsGonePaysNothing) {
    Open(150);
    auto* network = Make("Network")->AddComponent<adstest::FakeNetworkManager>();
    Make("ThreadedCallbackManager")->AddComponent<ThreadedCallbackManager>();
    Frames(2);
    Object("WatchADGetGem").GetComponent<engine::Button>()->onClick().Invoke();
    // The shop goes between the press and the grant, so the callback is still pending when its
    // owner is destroyed. Neither the gems nor the completion event may follow.
    engine::Runtime::Current().DestroyImmediate(*shop);
    network->Grant();
    Frames(2);
    EXPECT_EQ(Gems(), 150);
    EXPECT_EQ(Sent("Ad_complete"), 0);
}

TEST_F(BallSkinShopTest, WithoutAGemCounterTheAdGemsGoStraightIntoTheBalance) {
    Open(150);
    auto* network = Make("Network")->AddComponent<adstest::FakeNetworkManager>();
    Make("ThreadedCallbackManager")->AddComponent<ThreadedCallbackManager>();
    Frames(2);
    // With no counter there is no flight of gems to make the credit at its end, so the 100 must
    // reach the balance directly, and without an error logged.
    MyUIManager::Instance()->coinTweenPanel = nullptr;
    Object("WatchADGetGem").GetComponent<engine::Button>()->onClick().Invoke();
    network->Grant();
    Frames(2);
    EXPECT_EQ(Gems(), 250);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(BallSkinShopTest, WithoutAnAdNetworkTheGemButtonDoesNothing) {
    Open(150);
    // No network object was made in this test, so the press has nothing to ask for an ad and must
    // pass quietly.
    Object("WatchADGetGem").GetComponent<engine::Button>()->onClick().Invoke();
    Seconds(1.0f);
    EXPECT_EQ(Gems(), 150);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace leveltest
