/*
 * Puts one ball asset on a shop entry and turns a press into a choice or a purchase. ShopManager
 * hands the ball over through Set; both paths of a press end in ShopManager::SelectBall, which
 * stores the choice and marks the holders.
 */
#include "levels/classic/BallHolder.h"

#include <cstdint>

#include "levels/classic/GameManager.h"
#include "levels/classic/ShopManager.h"

void BallHolder::UpdateHolder() {
    if (!data) {
        return;
    }
    if (icon && data->icon) {
        icon->setSprite(data->icon);
    }
    const bool owned = data->IsUnlocked();
    if (unlocked) {
        unlocked->SetActive(owned);
    }
    if (locked) {
        locked->SetActive(!owned);
    }
}

void BallHolder::Set(std::shared_ptr<BallDATA> ball) {
    data = std::move(ball);
    UpdateHolder();
}

void BallHolder::HandlePressButton() {
    if (!data) {
        return;
    }
    if (data->IsUnlocked()) {
        Choose();
        return;
    }
    GameManager* game = GameManager::Instance();
    if (!game || game->wallet.Money() < price) {
        return;
    }
    // Buy must come before UpdateHolder, which asks the ball again whether it is unlocked and
    // swaps the two marks.
    Buy(*game);
    Choose();
    UpdateHolder();
}

void BallHolder::ShowSelected(bool isSelected) {
    if (selected) {
        selected->SetActive(isSelected);
    }
}

void BallHolder::Buy(GameManager& game) {
    // The caller has already checked the balance. With 700 in the wallet and a price of 500, Add
    // receives -500, leaves 200 and announces it.
    game.wallet.Add(-static_cast<std::int64_t>(price));
    data->Unlock();
}

void BallHolder::Choose() const {
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->SelectBall(data);
    }
}
