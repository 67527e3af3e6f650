/*
 * Sells a building to the avatar standing on its spot, for money or for one rewarded ad. Init
 * sorts the spot into bought, ad, locked or on sale from its saved flags. Entering a money spot
 * starts a tween that moves money from the balance to the price, while a coroutine sends coins
 * flying; leaving stops both. A full payment or a finished ad ends in UnlockBuilding, which
 * reveals the next group once the spot's whole group is bought.
 */
#include "park/UnlockTriggerCtrl.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/BaseAdsManager.h"
#include "core/NewSFXManager.h"
#include "park/FakeMoneyPool.h"
#include "park/FlyingItem.h"
#include "park/MoneyManager.h"
#include "park/ParkAnalytics.h"
#include "park/ParkAvatar.h"
#include "park/ParkKeys.h"
#include "park/PlayerMoveTips.h"
#include "park/PlaygroundDataManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace {

bool IsAvatar(const engine::Collider& other) {
    return other.CompareTag(ParkAvatar::kTag);
}

int Money() {
    const MoneyManager* money = MoneyManager::Instance();
    return money ? money->MoneyNum() : 0;
}

void SetMoney(int value) {
    if (MoneyManager* money = MoneyManager::Instance()) {
        money->SetMoneyNum(value);
    }
}

void PlayClip(int index) {
    if (NewSFXManager* sounds = NewSFXManager::Instance()) {
        sounds->PlayClip(index);
    }
}

void StopPaymentSound() {
    if (NewSFXManager* sounds = NewSFXManager::Instance()) {
        sounds->StopMusic();
    }
}

void SetChildrenActive(engine::GameObject& parent, bool active) {
    // Handles are taken first, since switching a child can run code that changes the child list or
    // destroys a sibling.
    std::vector<engine::Handle<engine::GameObject>> children;
    for (const auto& child : parent.children()) {
        children.emplace_back(child.get());
    }
    for (const auto& child : children) {
        if (engine::GameObject* go = child.get()) {
            go->SetActive(active);
        }
    }
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) {
        go->SetActive(active);
    }
}

}  // namespace

void UnlockTriggerCtrl::Init() {
    TriggerCtrl::Init();
    if (engine::PlayerPrefs::GetInt(ParkKeys::Of(buildingName, ParkKeys::IsUnlock), 0) == 1) {
        SetActive(building, true);
        engine::Destroy(gameObject());
        return;
    }
    if (isAD) {
        return;  // placed as the scene has it, never on sale for money
    }
    const bool shown = isFirstTrigger || engine::PlayerPrefs::GetInt(
                                             ParkKeys::Of(buildingName, ParkKeys::IsShow), 0) == 1;
    if (!shown) {
        // If the lock image is one of these children, this pass switches it off too, so it is
        // switched on afterwards. The same order holds below, where it goes off after the children
        // come on.
        SetChildrenActive(gameObject(), false);
        SetActive(lockImage, true);
        if (engine::BoxCollider* trigger = _collider.get()) {
            trigger->setEnabled(false);
        }
        return;
    }
    SetActive(lockImage, false);
    if (engine::BoxCollider* trigger = _collider.get()) {
        trigger->setEnabled(true);
    }
    // The ring shows the unpaid share: 50 left of 200 gives 0.25 * 360 = 90 degrees. The cast
    // keeps the division from being cut to whole numbers, and the test avoids dividing by a price
    // of 0.
    SetArc(unlockMoney > 0 ? static_cast<float>(remainMoney) / unlockMoney * 360.0f : 0.0f);
    SetChildrenActive(gameObject(), true);
    SetActive(lockImage, false);
    RecordMoneyData();
}

void UnlockTriggerCtrl::RecordMoneyData() {
    if (MoneyManager* money = MoneyManager::Instance()) {
        // Keyed by the spot's object name, not by the building name used for the saved state;
        // CleanMoneyData has to remove with the same key.
        money->BuildingOfMoneyDic().Set(name(), remainMoney);
    }
}

void UnlockTriggerCtrl::CleanMoneyData() {
    if (MoneyManager* money = MoneyManager::Instance()) {
        money->BuildingOfMoneyDic().Remove(name());
    }
    // The spot is only switched off, so the affordability check (which walks the table) would
    // never take it out of the guidance list.
    PlayerMoveTips::interactiveAreaList().Remove({2, &gameObject()});
}

void UnlockTriggerCtrl::OnTriggerEnter(engine::Collider& other) {
    if (!IsAvatar(other)) {
        return;
    }
    if (isAD) {
        // The delay spares an avatar that is just walking across: OnTriggerExit cancels the call
        // by this same name.
        Invoke("ShowAD", kAdDelaySeconds, [this] { ShowAD(); });
        return;
    }
    // Pays what the balance allows: with 300 left to pay and 120 in hand the cost is 120, and the
    // spot stays on sale for 180.
    const int cost = std::min(remainMoney, Money());
    engine::Debug::Log("cost:" + std::to_string(cost));
    if (cost > 0) {
        DOCost(cost);
    }
}

void UnlockTriggerCtrl::OnTriggerExit(engine::Collider& other) {
    if (!IsAvatar(other)) {
        return;
    }
    if (isAD) {
        CancelInvoke("ShowAD");
    } else {
        // Killing the tween midway keeps what was paid, since each step has already moved and
        // saved its share. The table then gets the new remainder before the building check below.
        _costTween.Kill();
        StopCoinRoutine();
        StopPaymentSound();
        RecordMoneyData();
    }
    if (MoneyManager* money = MoneyManager::Instance()) {
        money->CheckAllBuildingList();
    }
}

void UnlockTriggerCtrl::DOCost(int cost) {
    PlayClip(kPaymentClip);
    const float startAngle =
        unlockMoney > 0 ? static_cast<float>(remainMoney) / unlockMoney * 360.0f : 0.0f;
    if (Money() > 0) {
        if (FakeMoneyPool* coins = FakeMoneyPool::instance()) {
            coins->bornPos = moneyStartPos;
        }
        StopCoinRoutine();
        coinRoutine_ = StartCoroutine(CoinFlights());
    }
    // Shared, because the tween's callbacks go on using both values after DOCost has returned.
    auto paid = std::make_shared<int>(0);  // the tween's value: money paid so far
    auto last = std::make_shared<int>(0);
    // Payment runs at a steady rate, TOTAL_TIME for a whole price: 50 of 200 takes 0.75 s.
    const float seconds =
        unlockMoney > 0 ? static_cast<float>(cost) / unlockMoney * TOTAL_TIME : 0.0f;
    _costTween.Kill();
    _costTween = engine::Tweens::To(
                     [paid] { return *paid; },
                     [this, paid, last, startAngle](int v) {
                         *paid = v;
                         // v is the running total, so only the difference moves: a step from 10 to
                         // 14 takes 4 off the balance and 4 off the price. Starting from the
                         // current balance keeps money earned or spent meanwhile.
                         SetMoney(Money() + *last - v);
                         remainMoney = remainMoney + *last - v;
                         ShowRemainMoney();
                         if (PlaygroundDataManager* data = PlaygroundDataManager::Instance()) {
                             data->SaveBuildingData(buildingName, remainMoney);
                         }
                         SetArc(startAngle - static_cast<float>(v) / unlockMoney * 360.0f);
                         *last = v;
                     },
                     cost, seconds)
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(*this)
                     .OnComplete([this] {
                         if (remainMoney <= 0) {
                             UnlockBuilding();
                             CleanMoneyData();
                         }
                     });
}

// The coins are for show; the tween in DOCost moves the money. The loop has no end of its own and
// runs until StopCoinRoutine, which leaving, unlocking, closing the park and a new payment call.
engine::Routine UnlockTriggerCtrl::CoinFlights() {
    while (true) {
        if (remainMoney > 0) {
            if (Money() <= 0) {
                StopPaymentSound();
            } else {
                LaunchCoin();
            }
        }
        co_await engine::WaitForSeconds(kCoinPeriodSeconds);
    }
}

void UnlockTriggerCtrl::LaunchCoin() {
    moneyStartPos = player;
    FakeMoneyPool* pool = FakeMoneyPool::instance();
    const engine::GameObject* avatar = player.get();
    if (!pool || !avatar) {
        return;
    }
    engine::GameObject* coin = pool->GetFromPool();
    if (!coin) {
        return;
    }
    const engine::Vector3 from = avatar->transform().position();
    const engine::Vector3 to = transform().position();
    coin->transform().setPosition(from);
    coin->transform().setLocalScale(engine::Vector3::zero());
    coin->transform().setRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // The arc peaks halfway along the ground and kArcHeight above the avatar: from x 2 to x 6 the
    // top lies at x 4.
    const engine::Vector3 top{(from.x + to.x) / 2.0f, from.y + FlyingItem::kArcHeight,
                              (from.z + to.z) / 2.0f};
    sequence = FlyingItem::Fly(*coin, {from, top, to}, engine::Handle<PoolManager>(pool));
}

// An ad unlocks outright: neither the balance nor remainMoney changes, and the saved IsUnlock flag
// alone marks the building bought.
void UnlockTriggerCtrl::ShowAD() {
    BaseAdsManager::INSTANCE().ShowRewardAds(BaseAdsManager::RewardType::Park_GetGem,
                                             BaseAdsManager::RewardCallback::Owned(*this, [this] {
                                                 ParkAnalytics::SendRewardedAdComplete();
                                                 UnlockBuilding();
                                             }));
}

void UnlockTriggerCtrl::UnlockBuilding() {
    StopPaymentSound();
    PlayClip(kUnlockClip);
    StopCoinRoutine();
    // Saved before GroupUnlocked runs, which reads this spot's flag along with its siblings'.
    engine::PlayerPrefs::SetInt(ParkKeys::Of(buildingName, ParkKeys::IsUnlock), 1);
    SetActive(building, true);
    gameObject().SetActive(false);
    if (nextUnlockBulidings) {
        if (!GroupUnlocked()) {
            return;
        }
        RevealNextGroup();
    }
    if (FakeMoneyPool* coins = FakeMoneyPool::instance()) {
        coins->DelayAllObjectReturnToPool();
    }
}

// Goes by the saved flags, not by what is active, so spots bought in earlier sessions count. A
// spot with no parent is a group of its own.
bool UnlockTriggerCtrl::GroupUnlocked() const {
    const engine::GameObject* group = gameObject().parent();
    if (!group) {
        return true;
    }
    for (const auto& child : group->children()) {
        const auto* spot = child->GetComponent<UnlockTriggerCtrl>();
        if (!spot) {
            engine::Debug::LogError(ToString() + ": '" + child->name() +
                                    "' in the spot group is not a pay spot; the next group "
                                    "stays hidden");
            return false;
        }
        if (engine::PlayerPrefs::GetInt(ParkKeys::Of(spot->buildingName, ParkKeys::IsUnlock), 0) ==
            0) {
            return false;
        }
    }
    return true;
}

// The caller has checked that the next group exists. One child that is not a pay spot stops the
// reveal before any spot is shown.
void UnlockTriggerCtrl::RevealNextGroup() const {
    engine::GameObject* next = nextUnlockBulidings.get();
    std::vector<engine::Handle<UnlockTriggerCtrl>> spots;
    for (const auto& child : next->children()) {
        auto* spot = child->GetComponent<UnlockTriggerCtrl>();
        if (!spot) {
            engine::Debug::LogError(ToString() + ": '" + child->name() +
                                    "' in the next spot group is not a pay spot");
            return;
        }
        spots.emplace_back(spot);
    }
    // Revealing runs each spot's Init, which may change the group (an unlocked spot removes
    // itself), so the spots are taken first.
    for (const auto& spot : spots) {
        if (UnlockTriggerCtrl* s = spot.get()) {
            s->ShowThis();
        }
    }
}
