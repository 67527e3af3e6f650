// The older core's game manager: the goal from the scene's balls, the level's single end, the
// wallet and what pays into it, and the level number it lends the terrain.
#include "levels/classic/GameManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "levels/classic/UIManager.h"
#include "levels/terrain/RegionGenerator.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "tests/levels/classic/ClassicTest.h"

namespace classictest {
namespace {

using engine::PlayerPrefs;

// Keeps a written log of the static events, so that a test can compare their order, number and
// values in one step.
class GameManagerTest : public ClassicTest {
  protected:
    // Every end and balance the events announced, in order.
    void Listen() {
        // Only what happens after this call is logged. Handlers add up, so a second call without
        // clearing the events would log each of them twice.
        GameManager::OnWin +=
            [this](int amount) { events.push_back("win " + std::to_string(amount)); };
        GameManager::OnLose += [this] { events.push_back("lose"); };
        GameManager::OnMoneyChange +=
            [this](int money) { events.push_back("money " + std::to_string(money)); };
    }
    std::vector<std::string> events;
};

TEST_F(GameManagerTest, TheGoalIsFourFifthsOfTheScenesBallsTruncatedTowardZero) {
    const struct {
        int balls;
        // The product is cut, not rounded: 4 balls give 3.2 and a goal of 3, 12 give 9.6 and 9,
        // and 26 give 20.8 and 20.
        int goal;
    } cases[] = {{0, 0}, {1, 0}, {4, 3}, {5, 4}, {12, 9}, {25, 20}, {26, 20}};
    for (const auto& c : cases) {
        // Each case gets an engine of its own, or the balls of earlier cases would be counted too.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        MakeBalls(c.balls);
        EXPECT_EQ(MakeGame(1)->GetGoal(), c.goal) << c.balls << " balls";
    }
}

TEST_F(GameManagerTest, TheGoalIsRecountedHalfASecondLaterWithTheBallsPlacedMeanwhile) {
    MakeBalls(10);
    GameManager* game = MakeGame(1);
    EXPECT_EQ(game->GetGoal(), 8);
    // These five are missed by the first count of 10 * 4 / 5 = 8. The recount finds 15 balls and
    // gives 12.
    MakeBalls(5);
    Seconds(0.45f);
    EXPECT_EQ(game->GetGoal(), 8);
    // The two waits add up to 0.55 seconds, which puts the recount between the two checks.
    Seconds(0.1f);
    EXPECT_EQ(game->GetGoal(), 12);

    // The 15 balls are still there, so an automatic count would have turned the 7 into 12.
    GameManager* byHand = MakeGame(1, 0, false, 7);
    Seconds(1.0f);
    EXPECT_EQ(byHand->GetGoal(), 7) << "a goal set by hand is kept";
    EXPECT_EQ(byHand->collectedAmount, 0);
}

TEST_F(GameManagerTest, ALevelEndsOnceWhicheverEndComesFirst) {
    const struct {
        const char* name;
        std::vector<bool> wins;  // true: PlayerWon(7), false: PlayerLost()
        std::vector<std::string> events;
        int lastLevel;  // 0: not written
    } cases[] = {
        {"a win", {true}, {"win 7"}, 4},
        {"a loss", {false}, {"lose"}, 0},
        {"won twice", {true, true}, {"win 7"}, 4},
        {"lost, then won", {false, true}, {"lose"}, 0},
        {"won, then lost", {true, false}, {"win 7"}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        // A new engine does not empty the static events. Without this the listeners of the
        // previous case would log every end again.
        GameManager::OnWin.Clear();
        GameManager::OnLose.Clear();
        events.clear();
        Listen();
        GameManager* game = MakeGame(3);
        for (const bool win : c.wins) {
            win ? game->PlayerWon(7) : game->PlayerLost();
        }
        EXPECT_EQ(events, c.events);
        // The first event decides both flags, and a later call for the other end must leave them
        // as they are.
        EXPECT_EQ(game->won, c.events.front() != "lose");
        EXPECT_EQ(game->lost, c.events.front() == "lose");
        EXPECT_EQ(game->collectedAmount, game->won ? 7 : 0);
        // A win on level 3 stores 3 + 1 = 4. A loss stores nothing, so the default of 0 comes
        // back.
        EXPECT_EQ(PlayerPrefs::GetInt("LastLevel", 0), c.lastLevel);
    }
}

TEST_F(GameManagerTest,
       ThePanelsButtonsPayTheCollectedAmountIntoTheWalletAndEachBalanceIsAnnounced) {
    GameManager* game = MakeGame(2, 40);
    auto* panel = Make("Panel")->AddComponent<UIManager>();
    // Won before listening starts, so the log below holds balances only.
    game->PlayerWon(6);
    Listen();

    panel->Next();            // once
    panel->GetReward(false);  // no reward granted
    panel->GetReward(true);   // five times
    panel->GetReward2(false);
    panel->GetReward2(true);  // a flat hundred
    game->GetReward(-2);
    // With 6 collected, the wallet goes 40 + 6 = 46, then + 5 * 6 = 76, then + 100 = 176, and the
    // factor of -2 takes 12 away, which leaves 164. The two refused rewards announce nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"money 46", "money 76", "money 176", "money 164"}));
    EXPECT_EQ(game->wallet.Money(), 164);
    EXPECT_FALSE(PlayerPrefs::HasKey("Money")) << "only saving writes the balance";
}

TEST_F(GameManagerTest, TheWalletIsWrittenOnCloseAndWhenTheManagerGoesButNeverReadBack) {
    GameManager* game = MakeGame(1, 25);
    game->CloseGame();
    EXPECT_EQ(PlayerPrefs::GetInt("Money", -1), 25);
    game->wallet.SetMoney(90);
    // The destruction is carried out during the next frame, and the balance set just above is
    // written then, without a call to CloseGame.
    engine::Destroy(game->gameObject());
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Money", -1), 90);

    // The store still holds 90 at this point, so a wallet that read it back would not be at 0.
    EXPECT_EQ(MakeGame(2, 0)->wallet.Money(), 0) << "the next scene's wallet starts afresh";
}

TEST_F(GameManagerTest, TheBalanceStopsAtTheEndsOfTheIntRangeInsteadOfWrappingRound) {
    GameManager* game = MakeGame(1, INT_MAX - 5);
    // Five times this amount lies outside the int range by itself, so the multiplication has to be
    // limited as well as the sum.
    game->PlayerWon(INT_MAX);
    game->GetReward(5);
    EXPECT_EQ(game->wallet.Money(), INT_MAX);
    game->wallet.SetMoney(INT_MIN + 1);
    game->wallet.Add(-10);
    EXPECT_EQ(game->wallet.Money(), INT_MIN);
}

TEST_F(GameManagerTest, TheTerrainSeedsItsObstaclesWithTheLevelOfTheLiveManager) {
    EXPECT_EQ(GameManager::CurrentLevel(), 0) << "no manager: level 0, and none is made";
    EXPECT_EQ(engine::FindObjectOfType<GameManager>(), nullptr);

    // Six templates, Set0 to Set5, match the draw from 0 to 5 below, as the upper end of Range is
    // not included.
    for (int i = 0; i < 6; ++i) {
        engine::Resources::RegisterTemplate(
            "Prebuilds/Set" + std::to_string(i),
            engine::GameObject::CreateDetached("Set" + std::to_string(i)));
    }
    MakeGame(12);
    engine::GameObject* go = Make("region");
    // Position, size and the obstacle switch must be in place before the region wakes.
    go->SetActive(false);
    go->transform().setPosition({0.0f, 33.7f, 0.0f});
    auto* region = go->AddComponent<RegionGenerator>();
    region->width = 3;
    region->height = 3;
    region->randomObstacle = true;
    go->SetActive(true);
    Frames(1);

    // Repeats the region's draw: the same height and level give the same seed, and the first
    // number after it must name the template the region placed.
    engine::Random::InitState(RegionGenerator::ObstacleSeed(33.7f, 12));
    const int index = engine::Random::Range(0, 6);
    ASSERT_EQ(go->childCount(), 1);
    EXPECT_EQ(go->child(0)->name(), "Set" + std::to_string(index));
}

}  // namespace
}  // namespace classictest
