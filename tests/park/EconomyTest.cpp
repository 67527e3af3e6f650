// The park's balances and save keys, the ball shop's sale and the affordability check: what a
// fresh park and a stored one load, the sale that saves both balances at every step and resumes
// after an interruption, and the strict test that decides which spots the arrow points at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TagIDs.h"
#include "levels/ui/CoinTweenPanel.h"
#include "park/BackMainSceneButton.h"
#include "park/BallPool.h"
#include "park/PlayerMoveTips.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenAnimation.h"
#include "tests/park/ParkTest.h"

namespace parktest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Runs the park's balances, ball shop and spots against stored save keys and compares the objects
// in memory with what is written back. Keys that should be loaded are stored before MakeEconomy,
// because the managers read them when they start. The shop tests add an avatar that walks in and
// out while frames pass, so a sale can be stopped and resumed at a known moment.
class EconomyTest : public ParkTest {};

TEST_F(EconomyTest, SaveKeysLoadWithTheirDefaultsAndBalancesNeverGoNegative) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> stored;
        int balls, money, gems;
    };
    const std::vector<Case> cases{
        {"a fresh store", {}, 0, 0, 0},
        {"a stored park",
         {{TagIDs::AllBallNum, 30}, {TagIDs::PlaygroundMoneyNum, 12}, {TagIDs::SavedGemNum, 7}},
         30,
         12,
         7},
        {"damaged negative values",
         {{TagIDs::AllBallNum, -4}, {TagIDs::PlaygroundMoneyNum, -1}, {TagIDs::SavedGemNum, -9}},
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseShippedAssets();
        ResetShared();
        for (const auto& [key, value] : c.stored) {
            PlayerPrefs::SetInt(key, value);
        }
        MakeEconomy();
        Frames(1);  // the managers start

        EXPECT_EQ(balls->ballNum, c.balls);
        EXPECT_EQ(money->MoneyNum(), c.money);
        EXPECT_EQ(gems->DiamondNum(), c.gems);
        // Every balance is written back as loaded (clamped).
        EXPECT_EQ(Balls(), c.balls);
        EXPECT_EQ(Money(), c.money);
        EXPECT_EQ(Gems(), c.gems);
        EXPECT_EQ(moneyLabel->text(), std::to_string(c.money));
        EXPECT_EQ(car->balls[0]->activeSelf(), c.balls > 0) << "the car shows the balls it has";
        EXPECT_EQ(DesignEvents("Enter_park"), 1);
    }
}

TEST_F(EconomyTest, SettersClampAndSaveAndTheMoneyLabelFollows) {
    MakeEconomy();
    money->SetMoneyNum(-5);
    EXPECT_EQ(money->MoneyNum(), 0);
    EXPECT_EQ(Money(), 0);
    money->SetMoneyNum(25);
    EXPECT_EQ(moneyLabel->text(), "25");
    gems->SetDiamondNum(-3);
    EXPECT_EQ(Gems(), 0);
    balls->SetBallNum(5);
    EXPECT_EQ(Balls(), 5);
    // Shows the balls first, so that finding them hidden after the set to -2 proves that
    // SetBallNum itself updates the car at zero.
    car->ShowBall();
    balls->SetBallNum(-2);
    EXPECT_EQ(Balls(), 0);
    EXPECT_FALSE(car->balls[0]->activeSelf());

    // Without a label the setter logs the problem and carries on, so the save must not depend on
    // the text being written.
    ui->moneyNumText.reset();
    money->SetMoneyNum(9);
    EXPECT_TRUE(log.contains("报空！！"));
    EXPECT_EQ(Money(), 9) << "saved even without a label";
}

TEST_F(EconomyTest, TheParkCounterCreditsThroughTheParksGemBalanceWhichStaysAtZeroOrAbove) {
    PlayerPrefs::SetInt(TagIDs::SavedGemNum, 50);
    MakeEconomy();
    MakePanels();
    Frames(1);
    counter->AddCoin(15);
    EXPECT_EQ(gems->DiamondNum(), 65);
    EXPECT_EQ(Gems(), 65);
    // 65 - 200 would be -135; the balance is clamped to 0 instead of the spend being refused.
    counter->AddCoin(-200);
    EXPECT_EQ(gems->DiamondNum(), 0) << "a spend larger than the balance leaves 0";
    EXPECT_EQ(Gems(), 0);

    engine::Destroy(&gems->gameObject());  // a park counter left without the park's balance
    Frames(1);
    // With the balance object gone the counter works on the saved key itself: 5 - 9 = -4 is stored
    // as 0, together with a warning.
    PlayerPrefs::SetInt(TagIDs::SavedGemNum, 5);
    counter->AddCoin(-9);
    EXPECT_EQ(Gems(), 0) << "still kept at 0 or above";
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no gem balance"));
}

class BallShopTest : public ParkTest {
  protected:
    // Puts the shop at the origin and the avatar 10 units away, outside it, so no sale starts
    // before a test walks in. Both keys come first because the managers load them, and the guide
    // panels are assigned before the frames in which the shop starts.
    void Open(int storedBalls, int storedMoney) {
        PlayerPrefs::SetInt(TagIDs::AllBallNum, storedBalls);
        PlayerPrefs::SetInt(TagIDs::PlaygroundMoneyNum, storedMoney);
        MakeEconomy();
        player = MakePlayer({10.0f, 0.0f, 0.0f});  // the shop finds the avatar when enabled
        nextGuide = Make("FirstSpotGuide");
        nextGuide->SetActive(false);
        shopGuide = Make("ShopGuide");
        shop = MakeShop({0.0f, 0.0f, 0.0f});
        shop->guidePanel = shopGuide;
        shop->nextGuidePanel = nextGuide;
        Frames(2);  // everything starts
    }

    BallShop* shop = nullptr;
    GameObject* player = nullptr;
    GameObject* shopGuide = nullptr;
    GameObject* nextGuide = nullptr;
};

TEST_F(BallShopTest, AWholeLoadSellsInThreeSecondsOneMoneyPerBall) {
    Open(30, 10);
    ASSERT_TRUE(PlayerMoveTips::interactiveAreaList().Contains({0, &shop->gameObject()}));
    EXPECT_FALSE(BackMainSceneButton::carIsNoBalls());

    Walk(player, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(DesignEvents("Sell_ball"), 1);
    // 200 frames at 60 a second are about 3.3 s, a little more than the 3 s a whole load takes.
    // The sum stays near 30 + 10 = 40 because each ball sold becomes one money.
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        // Both balances are saved at every step, so a quit keeps a consistent partial sale
        // (the two whole-number tweens may stand one apart for a step).
        EXPECT_NEAR(Balls() + Money(), 40, 1) << "frame " << frame;
    }
    EXPECT_EQ(Balls(), 0);
    EXPECT_EQ(Money(), 40);
    EXPECT_EQ(moneyLabel->text(), "40");
    EXPECT_FALSE(car->balls[0]->activeSelf());
    Walk(player, {10.0f, 0.0f, 0.0f});
    EXPECT_FALSE(PlayerMoveTips::interactiveAreaList().Contains({0, &shop->gameObject()}));
    EXPECT_TRUE(BackMainSceneButton::carIsNoBalls());
}

TEST_F(BallShopTest, EveryThirdFlyingBallPlaysTheFlightSound) {
    Open(30, 0);
    const GameObject& pool = BallPool::instance()->gameObject();
    player->transform().setPosition({0.0f, 0.0f, 0.0f});
    // In the first half second no ball has landed, so each flight takes a new pool object.
    std::vector<int> soundsAtFlight(8, -1);
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const std::size_t flights = pool.children().size();
        if (flights < soundsAtFlight.size()) {
            soundsAtFlight[flights] = OneShots("c1");
        }
    }
    EXPECT_EQ(soundsAtFlight[1], 0);
    EXPECT_EQ(soundsAtFlight[2], 0);
    EXPECT_EQ(soundsAtFlight[3], 1);
    EXPECT_EQ(soundsAtFlight[5], 1);
    EXPECT_EQ(soundsAtFlight[6], 2);
}

TEST_F(BallShopTest, LeavingHalfWayKeepsThePartialSaleAndTheRestSellsInTheRemainingTime) {
    Open(30, 10);
    Walk(player, {0.0f, 0.0f, 0.0f});
    // Just under half of the 3 s passes, so about half the load is sold: 15 of 30 balls remain and
    // the money is 10 + 15 = 25.
    Seconds(1.5f - 0.04f);
    Walk(player, {10.0f, 0.0f, 0.0f});
    EXPECT_NEAR(Balls(), 15, 1);
    EXPECT_NEAR(Money(), 25, 1);
    const int left = Balls();
    Seconds(1.0f);
    EXPECT_EQ(Balls(), left) << "nothing sells while the avatar is away";

    Walk(player, {0.0f, 0.0f, 0.0f});
    // The rest, about 15 balls, gets 15/30 of 3 s = 1.5 s. At 1.4 s some are still unsold and at
    // 1.6 s none are; a fresh 3 s would leave balls over here.
    Seconds(1.5f - 0.1f);
    EXPECT_GT(Balls(), 0) << "the rest takes its share of the 3 s";
    Seconds(0.2f);
    EXPECT_EQ(Balls(), 0);
    EXPECT_EQ(Money(), 40);
}

TEST_F(BallShopTest, TheFirstExitHandsTheGuideOverEvenWithNothingSold) {
    Open(0, 0);
    EXPECT_TRUE(shopGuide->activeSelf());
    EXPECT_FALSE(car->balls[0]->activeSelf()) << "arriving with no balls hides them";
    EXPECT_FALSE(PlayerMoveTips::interactiveAreaList().Contains({0, &shop->gameObject()}));
    EXPECT_TRUE(BackMainSceneButton::carIsNoBalls());

    Walk(player, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(DesignEvents("Sell_ball"), 0) << "no balls: no sale";
    Walk(player, {10.0f, 0.0f, 0.0f});
    EXPECT_FALSE(shopGuide->activeSelf());
    EXPECT_TRUE(nextGuide->activeSelf());
    EXPECT_EQ(Key(TagIDs::HaveFisrstShowBallShopGuide), 1);

    nextGuide->SetActive(false);
    Walk(player, {0.0f, 0.0f, 0.0f});
    Walk(player, {10.0f, 0.0f, 0.0f});
    EXPECT_FALSE(nextGuide->activeSelf()) << "handed over once";
}

TEST_F(EconomyTest, OnlyASpotWhoseRemainingPriceIsBelowTheMoneyCountsAsAffordable) {
    MakeEconomy();
    GameObject* wheel = MakeAttraction("FerrisWheel");
    UnlockTriggerCtrl* spot = MakeSpot("FerrisWheelSpot", wheel, 100, {5.0f, 0.0f, 0.0f});
    Frames(2);
    // The list compares entries by value, so this copy finds the spot's own entry; 2 is the
    // priority of a spot, behind the shop's 0.
    const InteractiveArea area{2, &spot->gameObject()};
    struct Case {
        int money;
        bool affordable;
    };
    // The spot still costs 100, so 100 money is not enough and 101 is. Each step after the first
    // reverses the answer, so the entry has to be added and removed again as the money moves.
    for (const Case c : {Case{100, false}, Case{101, true}, Case{99, false}, Case{500, true}}) {
        SCOPED_TRACE(c.money);
        money->SetMoneyNum(c.money);
        money->CheckAllBuildingList();
        EXPECT_EQ(PlayerMoveTips::interactiveAreaList().Contains(area), c.affordable);
        EXPECT_EQ(BackMainSceneButton::buildingsCannotPurchased(), !c.affordable);
    }
}

}  // namespace
}  // namespace parktest
