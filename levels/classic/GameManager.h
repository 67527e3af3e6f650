#pragma once
// The older core's game manager, one per level scene: the scene's level number, the goal the
// goal box must collect (80 % of the scene's balls unless set by hand), the money wallet, and
// the win and loss of the level, announced through static events. It lives and dies with its
// scene, and so does the wallet: the balance is written to "Money" when the manager goes, but
// nothing reads it back.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/MonoSingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/LoadContext.h"

class GameManager : public MonoSingleton<GameManager> {
  public:
    static constexpr std::string_view kTypeName = "GameManager";
    // The goal is this share of the balls, truncated toward zero.
    static constexpr float kGoalShare = 0.8f;
    // Balls that other components place as the level starts count when the goal is recounted.
    static constexpr float kGoalRecountDelay = 0.5f;

    using OnWinAction = engine::Event<int>;          // the collected amount
    using OnloseAction = engine::Event<>;            // no arguments
    using OnMoneyChangeAction = engine::Event<int>;  // the new balance

    // The money the player holds.
    class Wallet {
      public:
        int money = 0;

        int Money() const { return money; }
        // Stores the balance and announces it through OnMoneyChange.
        void SetMoney(int value);
        // Money += amount, held to the int range (the balance never wraps round).
        void Add(std::int64_t amount);
        // "Money" = the balance.
        void Save() const;
    };

    static inline OnWinAction OnWin;
    static inline OnloseAction OnLose;
    static inline OnMoneyChangeAction OnMoneyChange;

    // ---- editor values ----
    int level = 0;
    int levelGoal = 20;
    bool autoBalls = true;  // the goal follows the scene's ball count
    Wallet wallet;

    // ---- state ----
    bool won = false;
    bool lost = false;
    int collectedAmount = 0;

    int GetGoal() const { return levelGoal; }

    void InitializeGame();
    // levelGoal = the scene's Ball components × kGoalShare, truncated.
    void CalculatGoal();
    // Both end the level once: nothing happens after a win or a loss.
    void PlayerWon(int collectedAmount);
    void PlayerLost();
    // Money += multiplyer × the collected amount.
    void GetReward(int multiplyer);
    // Drops the persistent logo and reloads the level scene.
    void Reload();
    void CloseGame();

    void Awake() override;
    void OnDestroy() override;

    // The level of the live manager, 0 without one (what a manager made on demand holds).
    // Never creates a manager.
    static int CurrentLevel();
};

template <>
struct engine::FieldCodec<GameManager::Wallet> {
    static void Read(const nlohmann::json& j, GameManager::Wallet& out, LoadContext& ctx);
};
