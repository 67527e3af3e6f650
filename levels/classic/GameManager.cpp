/*
 * Keeps a level's goal, result and money, and tells the labels and panels about changes through
 * static events. Awake sets the goal, the goal box reports a win through PlayerWon, and the reward
 * buttons then pay through GetReward. Winning itself adds no money.
 */
#include "levels/classic/GameManager.h"

#include <algorithm>
#include <limits>

#include "levels/Ball.h"
#include "levels/classic/ClassicKeys.h"
#include "levels/classic/Loader.h"
#include "levels/classic/Logo.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"

void GameManager::Wallet::SetMoney(int value) {
    money = value;
    OnMoneyChange.Invoke(value);
}

// The sum is made in 64 bits and clamped before it is narrowed, so a balance at the int maximum
// stays there when more is added.
void GameManager::Wallet::Add(std::int64_t amount) {
    const std::int64_t sum = static_cast<std::int64_t>(money) + amount;
    SetMoney(static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max())));
}

void GameManager::Wallet::Save() const {
    engine::PlayerPrefs::SetInt(ClassicKeys::Money, money);
}

void GameManager::Awake() {
    MonoSingleton::Awake();
    InitializeGame();
}

void GameManager::OnDestroy() {
    wallet.Save();
}

void GameManager::InitializeGame() {
    if (autoBalls) {
        CalculatGoal();
        // The first count gives a usable goal at once; this one replaces it after half a second.
        Invoke("CalculatGoal", kGoalRecountDelay, [this] { CalculatGoal(); });
    }
    collectedAmount = 0;
}

void GameManager::CalculatGoal() {
    const auto balls = static_cast<float>(engine::FindObjectsOfType<Ball>().size());
    // 7 balls give 5.6 and so a goal of 5; a single ball gives 0.
    levelGoal = static_cast<int>(balls * kGoalShare);
}

// The state is settled before the event goes out, so that a failing listener cannot cost the
// player the level's progress.
void GameManager::PlayerWon(int amount) {
    if (won || lost) {
        return;
    }
    won = true;
    collectedAmount = amount;
    // Winning level 3 stores 4, which Loader::Awake reads the next time a first loader is created.
    engine::PlayerPrefs::SetInt(ClassicKeys::LastLevel, level + 1);
    OnWin.Invoke(amount);
}

void GameManager::PlayerLost() {
    if (won || lost) {
        return;
    }
    lost = true;
    OnLose.Invoke();
}

void GameManager::GetReward(int multiplyer) {
    // Widened before the multiplication, so the product cannot overflow int before Add clamps the
    // sum.
    wallet.Add(static_cast<std::int64_t>(multiplyer) * collectedAmount);
}

void GameManager::Reload() {
    if (Logo* logo = Logo::instance()) {
        logo->Remove();
    }
    Loader::Restart();
}

void GameManager::CloseGame() {
    wallet.Save();
}

int GameManager::CurrentLevel() {
    const GameManager* manager = engine::FindObjectOfType<GameManager>();
    return manager ? manager->level : 0;
}

void engine::FieldCodec<GameManager::Wallet>::Read(const nlohmann::json& j,
                                                   GameManager::Wallet& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected a wallet {\"money\": amount}");
    }
    // Starting from a fresh wallet means that an object without "money" yields 0. The amount goes
    // straight into the field, not through SetMoney, so loading announces nothing.
    out = GameManager::Wallet{};
    if (j.contains("money")) {
        FieldCodec<int>::Read(j.at("money"), out.money, ctx);
    }
}
