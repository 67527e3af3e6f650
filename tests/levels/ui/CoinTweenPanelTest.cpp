// The gem counter and the coin fly-in: one credit per fly-in at its fixed moment, the pool that
// only grows, coins that follow a moving target, the counting counter, frozen time, the
// control-point spread of each fly-in type and the cross-promotion gem hook.
#include "levels/ui/CoinTweenPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/TagIDs.h"
#include "levels/ui/CoinTween.h"
#include "levels/ui/GlobalUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

// Reads the stored gem count directly, so a test sees what has really been credited and not what
// the counter text shows while it is still counting. A store with no entry reads as 0.
int Balance() {
    return PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
}

// Tests build a panel, start fly-ins on it and step game time with the inherited Seconds and
// Frames. The fixture owns the coin template through coinTemplate and the panel receives only a
// raw pointer to it, so the template has to stay alive as long as the panel may still make coins.
class CoinTweenPanelTest : public LevelRoadTest {
  protected:
    CoinTweenPanelTest() {
        coinTemplate = GameObject::CreateDetached("Coin");
        coinTemplate->AddComponent<engine::Image>();
        coinTemplate->AddComponent<CoinTween>();
    }

    // A panel with its two named children and a counter, and no coins below it yet.
    CoinTweenPanel* MakePanel() {
        GameObject* holder = Make("CoinTweenPanel");
        // The holder stays inactive until its children, coinPrefab and coinNumText are in place.
        // The panel reads the balance into its counter when it is enabled, so enabling it earlier
        // would run that step without a counter.
        holder->SetActive(false);
        Make("Coins")->SetParent(holder);
        GameObject* centre = Make("BezierControlPoint");
        centre->SetParent(holder);
        // The spread test relies on this centre: x is 0 there and needs no correction, while y has
        // 500 subtracted before it is compared.
        centre->transform().setPosition({0.0f, 500.0f, 0.0f});
        counter = Make("Counter")->AddComponent<engine::Text>();
        auto* panel = holder->AddComponent<CoinTweenPanel>();
        panel->coinPrefab = coinTemplate.get();
        panel->coinNumText = counter;
        holder->SetActive(true);
        return panel;
    }
    GameObject* MakeTarget(Vector3 at) {
        GameObject* target = Make("Counter target");
        target->transform().setPosition(at);
        return target;
    }
    // Counts coins that are not idle, which is wider than IsFlying: a coin that has landed but is
    // still fading may count here. Empty pool slots are skipped.
    static int Flying(const CoinTweenPanel& panel) {
        int flying = 0;
        for (const auto& coin : panel.coinTweens) {
            flying += coin && !coin->IsIdle() ? 1 : 0;
        }
        return flying;
    }

    std::unique_ptr<GameObject> coinTemplate;
    engine::Text* counter = nullptr;
};

TEST_F(CoinTweenPanelTest, AFlyInShowsTwentyCoinsCreditsOnceAtHalfASecondAndFinishesOnTheLast) {
    CoinTweenPanel* panel = MakePanel();
    GameObject* target = MakeTarget({0.0f, 1000.0f, 0.0f});
    int finished = 0;
    panel->ShowCoins(
        {0.0f, 0.0f, 0.0f}, target, 7, 4, [&finished] { ++finished; }, 1.0f);

    EXPECT_EQ(panel->coinTweens.size(), 20u);
    EXPECT_EQ(Flying(*panel), 20);
    // The two checks stand at 0.45 s and 0.55 s, on either side of the half second, so the exact
    // frame on which the credit falls does not matter.
    Seconds(0.45f);
    EXPECT_EQ(Balance(), 0) << "credited before the half second";
    Seconds(0.1f);
    EXPECT_EQ(Balance(), 7);
    // This brings the clock to 0.90 s, before the slowest coin's full second. The next step
    // reaches 1.10 s, just past it.
    Seconds(0.35f);
    EXPECT_EQ(finished, 0) << "the slowest coin is still in the air";
    Seconds(0.2f);
    EXPECT_EQ(finished, 1);
    // A further second, well after the last landing, would reveal a second credit or a second
    // finish call.
    Seconds(1.0f);
    EXPECT_EQ(Balance(), 7) << "one credit per fly-in, whatever the number of coins";
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Flying(*panel), 0) << "landed coins fade and switch off";
}

TEST_F(CoinTweenPanelTest, TheFastestCoinLandsFirstAndCoinsNeedTheirShareOfTheFlight) {
    CoinTweenPanel* panel = MakePanel();
    GameObject* target = MakeTarget({0.0f, 1000.0f, 0.0f});
    panel->ShowCoins({}, target, 1, 0, nullptr, 1.0f);
    // Coin 19 needs 1 / 2.9 s, coin 0 the whole second.
    Seconds(0.40f);
    // 1 / 2.9 is about 0.345 s, so at 0.40 s coin 19 has been down for some 0.055 s while coin 0
    // still has 0.6 s to go.
    EXPECT_FALSE(panel->coinTweens[19]->IsFlying());
    EXPECT_TRUE(panel->coinTweens[0]->IsFlying());
}

TEST_F(CoinTweenPanelTest, ThePoolReusesIdleCoinsAndOnlyGrowsWhenNoneIsIdle) {
    CoinTweenPanel* panel = MakePanel();
    GameObject* target = MakeTarget({0.0f, 1000.0f, 0.0f});
    panel->ShowCoins({}, target, 1, 4, nullptr, 1.0f);
    // At 0.2 s even the fastest coin, due at about 0.345 s, is in the air. The second fly-in finds
    // nothing to reuse and must add its own twenty: 20 + 20 = 40.
    Seconds(0.2f);
    panel->ShowCoins({}, target, 1, 4, nullptr, 1.0f);
    EXPECT_EQ(panel->coinTweens.size(), 40u);
    Seconds(2.0f);
    // Both fly-ins pay their single gem although neither was given a finish callback.
    EXPECT_EQ(Balance(), 2);

    panel->ShowCoins({}, target, 1, 4, nullptr, 1.0f);
    EXPECT_EQ(panel->coinTweens.size(), 40u) << "every coin was idle again";
    EXPECT_EQ(Flying(*panel), 20);
}

// The three coins are placed below Coins before the holder is activated, because that is when the
// panel gathers its pool. No counter text is assigned here, so enabling the panel has to work
// without one.
TEST_F(CoinTweenPanelTest, CoinsAlreadyBelowThePanelAreThePoolItStartsWith) {
    GameObject* holder = Make("CoinTweenPanel");
    holder->SetActive(false);
    GameObject* coins = Make("Coins");
    coins->SetParent(holder);
    for (int i = 0; i < 3; ++i) {
        GameObject* coin = Make("Coin");
        coin->AddComponent<CoinTween>();
        coin->SetParent(coins);
        coin->SetActive(false);
    }
    auto* panel = holder->AddComponent<CoinTweenPanel>();
    panel->coinPrefab = coinTemplate.get();
    holder->SetActive(true);
    EXPECT_EQ(panel->coinTweens.size(), 3u) << "inactive coins count";
    // Asking for five reuses the three that were found and makes two more from coinPrefab, which
    // also stay in the pool: 3 + 2 = 5.
    EXPECT_EQ(panel->GetTweenList(5).size(), 5u);
    EXPECT_EQ(panel->coinTweens.size(), 5u);
}

TEST_F(CoinTweenPanelTest, ACoinFollowsATargetThatMovesDuringTheFlight) {
    CoinTweenPanel* panel = MakePanel();
    GameObject* target = MakeTarget({0.0f, 1000.0f, 0.0f});
    panel->ShowCoins({}, target, 1, 0, nullptr, 1.0f);
    // Coin 0 is the one to watch because it needs the whole second. At 0.5 s it is halfway,
    // whereas coin 19 has already landed and could no longer follow the target.
    Seconds(0.5f);
    const Vector3 moved{3000.0f, -2000.0f, 0.0f};
    target->transform().setPosition(moved);
    Seconds(0.55f);
    const Vector3 landed = panel->coinTweens[0]->transform().position();
    // The target moves by (3000, -3000), about 4243 units, so the coin may end at most some 212
    // units from the new place. Landing at the old place would miss by the full distance.
    EXPECT_LT((landed - moved).magnitude(),
              0.05f * (moved - Vector3{0.0f, 1000.0f, 0.0f}).magnitude());
}

TEST_F(CoinTweenPanelTest, ACoinWhoseTargetIsDestroyedLandsWhereItWasLastSeen) {
    CoinTweenPanel* panel = MakePanel();
    GameObject* target = MakeTarget({0.0f, 1000.0f, 0.0f});
    int finished = 0;
    panel->ShowCoins(
        {}, target, 3, 0, [&finished] { ++finished; }, 1.0f);
    Seconds(0.3f);
    // The target goes at 0.3 s, before the fastest landing at about 0.345 s and before the credit
    // at 0.5 s, so every arrival and the payment happen without it. DestroyImmediate removes it at
    // once instead of leaving it for a later step.
    engine::Runtime::Current().DestroyImmediate(*target);
    Seconds(1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Balance(), 3);
}

TEST_F(CoinTweenPanelTest, TheCounterCountsTowardTheNewBalanceAndSpendingIsNotClamped) {
    // The balance is stored before the panel is made, because the text is filled from it on
    // enabling.
    PlayerPrefs::SetInt(TagIDs::SavedGemNum, 200);
    CoinTweenPanel* panel = MakePanel();
    EXPECT_EQ(counter->text(), "200") << "shown when enabled";
    panel->AddCoin(-200);
    EXPECT_EQ(Balance(), 0) << "stored at once";
    Seconds(0.25f);
    // The store already holds 0 here while the text is still on its way down from 200. At 0.55 s
    // the text has arrived.
    const int midway = std::stoi(counter->text());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 200);
    Seconds(0.3f);
    EXPECT_EQ(counter->text(), "0");

    panel->AddCoin(-5);
    EXPECT_EQ(Balance(), -5) << "spenders check the balance first";
}

TEST_F(CoinTweenPanelTest, ASecondChangeWhileCountingEndsOnTheFinalBalance) {
    CoinTweenPanel* panel = MakePanel();
    panel->AddCoin(100);
    // After 0.1 s the count toward 100 is still running, so the second change has to redirect it.
    // A count that kept its first goal would stop at 100 instead of 150.
    Seconds(0.1f);
    panel->AddCoin(50);
    Seconds(1.0f);
    EXPECT_EQ(counter->text(), "150");
    EXPECT_EQ(Balance(), 150);
}

TEST_F(CoinTweenPanelTest, FrozenTimeHoldsTheCoinsTheCounterAndTheCredit) {
    CoinTweenPanel* panel = MakePanel();
    GameObject* target = MakeTarget({0.0f, 1000.0f, 0.0f});
    int finished = 0;
    panel->ShowCoins(
        {}, target, 9, 4, [&finished] { ++finished; }, 1.0f);
    Seconds(0.1f);
    engine::Time::setTimeScale(0.0f);
    Frames(1);  // the coin is placed where the last running frame took its timer
    const Vector3 before = panel->coinTweens[0]->transform().position();
    // Five seconds of frames, ten times the credit delay, pass with the time scale at 0. Anything
    // timed by a clock that ignores the scale would show up in the three checks below.
    Seconds(5.0f);
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(panel->coinTweens[0]->transform().position(), before);
    engine::Time::setTimeScale(1.0f);
    // The fly-in resumes from about 0.1 s, so 1.5 s more takes it past both the credit at 0.5 s
    // and the last landing at 1 s.
    Seconds(1.5f);
    EXPECT_EQ(Balance(), 9);
    EXPECT_EQ(finished, 1);
}

TEST_F(CoinTweenPanelTest, GemsOfAFlyInAreNotLostWhenTheCounterGoesAwayMidFlight) {
    CoinTweenPanel* panel = MakePanel();
    GameObject* target = MakeTarget({0.0f, 1000.0f, 0.0f});
    panel->ShowCoins({}, target, 12, 4, nullptr, 1.0f);
    Seconds(0.2f);
    // The panel goes at 0.2 s, before its credit is due. The check fixes only that the 12 gems are
    // stored by 1.2 s, not whether they are paid on destruction or later.
    engine::Destroy(panel->gameObject());
    Seconds(1.0f);
    EXPECT_EQ(Balance(), 12);
}

// Bounds are offsets from the control-point centre, in camera-canvas units. Types 0 and 7 have
// zero bounds in the table below: types outside 1 to 6 return the centre itself.
struct SpreadCase {
    int type;
    float dxMin, dxMax, dyMin, dyMax;  // bounds of the draws, both included
};

TEST_F(CoinTweenPanelTest, ControlPointsSpreadAroundTheCentreByType) {
    const SpreadCase cases[] = {
        {1, -1.5f, 1.5f, -2.0f, -1.0f}, {2, -2.0f, 3.0f, -3.0f, -1.0f},
        {3, -5.0f, 6.0f, -3.0f, 2.0f},  {4, -5.0f, 6.0f, -3.0f, -1.0f},
        {5, -5.0f, 7.0f, -8.0f, -1.0f}, {6, -19.0f, 20.0f, -20.0f, -1.0f},
        {0, 0.0f, 0.0f, 0.0f, 0.0f},    {7, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    CoinTweenPanel* panel = MakePanel();
    // A fixed seed makes the draws the same on each run, so a failure can be repeated.
    engine::Random::InitState(11);
    for (const engine::RenderMode mode :
         {engine::RenderMode::ScreenSpaceCamera, engine::RenderMode::ScreenSpaceOverlay}) {
        panel->canvasRenderMode = mode;
        // On an overlay canvas the offsets are a hundred times larger: type 1 reaches 1.5 to the
        // side on a camera canvas and 150 on an overlay. Dividing by k lets one table serve both
        // modes.
        const float k = mode == engine::RenderMode::ScreenSpaceCamera ? 1.0f : 100.0f;
        for (const SpreadCase& c : cases) {
            // Two hundred draws per type and mode show that no bound is crossed; they do not check
            // that the bounds are reached.
            for (int draw = 0; draw < 200; ++draw) {
                const Vector3 p = panel->GetBezierPosByType(c.type);
                const float dx = p.x / k;
                const float dy = (p.y - 500.0f) / k;
                // The small slack absorbs float rounding from adding the centre and taking it off
                // again.
                ASSERT_GE(dx, c.dxMin - 1e-4f) << "type " << c.type;
                ASSERT_LE(dx, c.dxMax + 1e-4f) << "type " << c.type;
                ASSERT_GE(dy, c.dyMin - 1e-4f) << "type " << c.type;
                ASSERT_LE(dy, c.dyMax + 1e-4f) << "type " << c.type;
                ASSERT_EQ(p.z, 0.0f);
            }
        }
    }
}

TEST_F(CoinTweenPanelTest, TheCrossPromotionGemHookPaysThroughTheCounterWhileItLives) {
    // The manager is created first so that the panel finds an instance whose addCoin it can join.
    Make("GlobalUIManager")->AddComponent<GlobalUIManager>();
    CoinTweenPanel* panel = MakePanel();
    GlobalUIManager::instance()->addCoin.Invoke(20);
    EXPECT_EQ(Balance(), 20);

    // Destroying the panel must drop its subscription, because the manager lives on and would
    // otherwise call into a dead object. With nobody subscribed, the second Invoke adds nothing
    // and the balance stays at 20.
    engine::Runtime::Current().DestroyImmediate(panel->gameObject());
    EXPECT_FALSE(GlobalUIManager::instance()->addCoin.HasSubscribers());
    GlobalUIManager::instance()->addCoin.Invoke(20);
    EXPECT_EQ(Balance(), 20);
}

}  // namespace
}  // namespace leveltest
