/*
 * Awake shows the balance already held, and each OnMoneyChange after that rewrites the label, for
 * example to "200$".
 */
#include "levels/classic/CoinDisplay.h"

#include <string>

#include "levels/classic/GameManager.h"

namespace {
using Listener = GameManager::OnMoneyChangeAction::Handler;
}  // namespace

void CoinDisplay::Awake() {
    if (const GameManager* game = GameManager::Instance()) {
        Show(game->wallet.Money());
    }
}

void CoinDisplay::OnEnable() {
    GameManager::OnMoneyChange += Listener::Bind(this, &CoinDisplay::Show);
}

void CoinDisplay::OnDisable() {
    // The event is static and can outlive this label, so the pair bound in OnEnable must come off.
    GameManager::OnMoneyChange -= Listener::Bind(this, &CoinDisplay::Show);
}

void CoinDisplay::Show(int money) {
    if (moneyText) {
        moneyText->setText(std::to_string(money) + "$");
    }
}
