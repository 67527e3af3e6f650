/*
 * Flies coins to the gem counter and keeps the counter in step with the stored balance. ShowCoins
 * and ShowCreditedCoins both go through Fly, which takes coins from a pool, launches them and
 * starts a separate timer for the credit step. In that step ShowCoins adds the gems, while
 * ShowCreditedCoins only runs the counter up because the gems are already stored. The balance
 * under SavedGemNum is what counts; the number on screen is an animation towards it.
 */
#include "levels/ui/CoinTweenPanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/NewSFXManager.h"
#include "core/SFXManager.h"
#include "core/SaturatingInt.h"
#include "core/TagIDs.h"
#include "levels/ui/GlobalUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"

namespace {

// Offset from the control point, before GetBezierPosByType scales it for the canvas.
struct Spread {
    float dx;
    float dy;
};

// The x draw comes before the y draw, so a seeded run is repeatable.
Spread DrawSpread(int type) {
    using engine::Random;
    switch (type) {
        case 1: {
            // Type 1 draws a fractional x; the other types move in whole steps.
            const float dx = Random::Range(1.5f, -1.5f);
            return {dx, static_cast<float>(Random::Range(-2, 0))};
        }
        case 2: {
            const int dx = Random::Range(3, -3);
            return {static_cast<float>(dx), static_cast<float>(Random::Range(-3, 0))};
        }
        // The only type whose y range reaches above the control point. The other numbered types
        // stay level with it or below.
        case 3: {
            const int dx = Random::Range(6, -6);
            return {static_cast<float>(dx), static_cast<float>(Random::Range(-3, 3))};
        }
        case 4: {
            const int dx = Random::Range(6, -6);
            return {static_cast<float>(dx), static_cast<float>(Random::Range(-3, 0))};
        }
        case 5: {
            const int dx = Random::Range(7, -6);
            return {static_cast<float>(dx), static_cast<float>(Random::Range(-8, 0))};
        }
        case 6: {
            const int dx = Random::Range(20, -20);
            return {static_cast<float>(dx), static_cast<float>(Random::Range(-20, 0))};
        }
        default:
            // An unknown type draws no random numbers, and all its coins bend through the control
            // point itself.
            return {0.0f, 0.0f};
    }
}

}  // namespace

void CoinTweenPanel::Awake() {
    // Passing true includes switched-off children, which matters because a waiting coin is
    // switched off.
    for (CoinTween* coin : gameObject().GetComponentsInChildren<CoinTween>(true)) {
        coinTweens.emplace_back(coin);
    }
    if (!tweenParentTrans) {
        tweenParentTrans = ChildObject("Coins");
    }
    if (!bezierControlPoint) {
        bezierControlPoint = ChildObject("BezierControlPoint");
    }
    if (const auto* canvas = GetComponentInParent<engine::Canvas>()) {
        // The root canvas is asked because the nearest one may be nested. GetBezierPosByType picks
        // its scale from this mode.
        canvasRenderMode = canvas->rootCanvas().renderMode();
    }
    if (GlobalUIManager* hooks = GlobalUIManager::instance()) {
        hooks->addCoin += engine::Delegate<void(int)>::Bind(this, &CoinTweenPanel::AddCoin);
        // Remembered so that OnDestroy removes the handler only if it was added.
        subscribed_ = true;
    }
}

void CoinTweenPanel::OnEnable() {
    ShowCount(engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0));
}

void CoinTweenPanel::OnDestroy() {
    GlobalUIManager* hooks = GlobalUIManager::instance();
    if (subscribed_ && hooks) {
        hooks->addCoin -= engine::Delegate<void(int)>::Bind(this, &CoinTweenPanel::AddCoin);
    }
}

engine::Handle<engine::GameObject> CoinTweenPanel::ChildObject(std::string_view name) const {
    engine::Transform* child = transform().Find(name);
    return child ? &child->gameObject() : nullptr;
}

void CoinTweenPanel::ShowCount(int count) const {
    if (engine::Text* counter = coinNumText.get()) {
        counter->setText(std::to_string(count));
    }
}

// The old balance is read before anything is stored, because the counter starts from it: with 120
// stored and 30 added it runs from 120 to 150. The new balance is saved at once, without waiting
// for the counter to finish.
void CoinTweenPanel::AddCoin(int addCoinNum) {
    engine::Debug::Log("ADD Coin " + std::to_string(addCoinNum));
    const int balance = engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
    const int target =
        isPlayground ? CreditPark(addCoinNum) : SaturatingInt::Add(balance, addCoinNum);
    CountFrom(balance, target);
    // In the playground CreditPark has already stored the gems.
    if (!isPlayground) {
        engine::PlayerPrefs::SetInt(TagIDs::SavedGemNum, target);
    }
}

// Returns the balance read back from storage, so the counter ends on what was really kept and not
// on a sum worked out here. In the direct case, 10 gems and a change of -25 give 0.
int CoinTweenPanel::CreditPark(int addCoinNum) {
    if (parkWallet_.callable()) {
        parkWallet_(addCoinNum);
    } else {
        // A park counter without the park's balance (a broken scene): the gems are still
        // stored, kept at 0 or above as the park keeps them.
        engine::Debug::LogWarning("CoinTweenPanel: the park has no gem balance; storing directly");
        const int balance = engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
        engine::PlayerPrefs::SetInt(TagIDs::SavedGemNum,
                                    std::max(0, SaturatingInt::Add(balance, addCoinNum)));
    }
    return engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
}

void CoinTweenPanel::CountFrom(int from) {
    CountFrom(from, engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0));
}

void CoinTweenPanel::CountFrom(int balance, int target) {
    // The counter starts from the stored balance, so a second change while one is counting
    // restarts from the right number.
    engine::Tweens::Kill(this);
    // The getter and the setter share this number, which outlives the call because both lambdas
    // own it. The handle keeps a late step from touching a destroyed panel.
    auto shown = std::make_shared<int>(balance);
    engine::Handle<CoinTweenPanel> self(this);
    engine::Tweens::To([shown] { return *shown; },
                       [shown, self](int value) {
                           *shown = value;
                           if (self) {
                               self->ShowCount(value);
                           }
                       },
                       target, kCounterSeconds)
        .SetTarget(this);
}

// The gems are added by Fly's timer, while onComplete waits for the slowest coin, so neither
// depends on the other.
void CoinTweenPanel::ShowCoins(engine::Vector3 startPos,
                               const engine::Handle<engine::GameObject>& targetTrans,
                               int coinAmount, int type, std::function<void()> onComplete,
                               float duration) {
    Fly(startPos, targetTrans, type, std::move(onComplete), duration,
        [coinAmount](CoinTweenPanel* self) {
            if (self) {
                self->AddCoin(coinAmount);
                return;
            }
            // The counter went away mid-flight (a scene switch): the gems are still owed.
            CreditStored(coinAmount);
        });
}

// The caller must have stored the gems already and passes the balance from before. With 150 stored
// and countFrom 120, the counter runs from 120 to 150. If the panel is gone, nothing is left to
// do.
void CoinTweenPanel::ShowCreditedCoins(engine::Vector3 startPos,
                                       const engine::Handle<engine::GameObject>& targetTrans,
                                       int countFrom, int type, std::function<void()> onComplete,
                                       float duration) {
    Fly(startPos, targetTrans, type, std::move(onComplete), duration,
        [countFrom](CoinTweenPanel* self) {
            if (self) {
                self->CountFrom(countFrom);
            }
        });
}

void CoinTweenPanel::Fly(engine::Vector3 startPos,
                         const engine::Handle<engine::GameObject>& targetTrans, int type,
                         std::function<void()> onComplete, float duration,
                         std::function<void(CoinTweenPanel*)> atCredit) {
    const std::vector<CoinTween*> coins = GetTweenList(kCoinsPerFlyIn);
    // Every coin's callback holds the same function, though only coin 0 runs it. Since that coin
    // lands last, it marks the end of the whole fly-in.
    auto finished = std::make_shared<std::function<void()>>(std::move(onComplete));
    for (std::size_t i = 0; i < coins.size(); ++i) {
        const bool last = i == 0;  // coin 0 is the slowest
        // The control point is drawn anew for each coin, which spreads their paths.
        coins[i]->Move(
            static_cast<int>(i), startPos, GetBezierPosByType(type), targetTrans,
            CoinTween::kSpeedByIndex,
            [finished, last] {
                // About half of the coins make a sound on landing.
                if (engine::Random::Range(0, 2) == 0) {
                    PlayLandingSound();
                }
                if (last && *finished) {
                    (*finished)();
                }
            },
            duration);
    }
    // The balance changes once per fly-in, while the coins are still in the air.
    engine::Handle<CoinTweenPanel> self(this);
    // This timer is given no target, so the Kill in CountFrom does not stop it. It also runs when
    // no coin could be made, and hands atCredit a null panel if this one has been destroyed.
    engine::Tweens::Float(0.0f, 1.0f, kCreditDelaySeconds, [](float) {
    }).OnComplete([self, atCredit = std::move(atCredit)] { atCredit(self.get()); });
}

// Works without a panel, so it updates neither the counter nor the park's wallet. The sum stops at
// the limit of int instead of wrapping.
void CoinTweenPanel::CreditStored(int gems) {
    const int balance = engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
    engine::PlayerPrefs::SetInt(TagIDs::SavedGemNum, SaturatingInt::Add(balance, gems));
}

void CoinTweenPanel::PlayLandingSound() {
    if (SFXManager* level = SFXManager::Instance()) {
        level->PlayClip(kLevelLandingClip);
    }
    if (NewSFXManager* park = NewSFXManager::Instance()) {
        park->PlayClip(kParkLandingClip);
    }
}

// Takes idle coins first and creates the rest, so 10 wanted with 7 idle makes 3 new ones, which
// stay in the pool. Idle coins are not reserved here: the caller must Move them before the next
// call, or they are handed out again.
std::vector<CoinTween*> CoinTweenPanel::GetTweenList(int count) {
    std::vector<CoinTween*> handedOut;
    for (const engine::Handle<CoinTween>& coin : coinTweens) {
        if (static_cast<int>(handedOut.size()) >= count) {
            break;
        }
        if (coin && coin->IsIdle()) {
            handedOut.push_back(coin.get());
        }
    }
    while (static_cast<int>(handedOut.size()) < count) {
        CoinTween* created = CreateCoin();
        if (!created) {
            break;  // no template: the fly-in shows the coins there are
        }
        handedOut.push_back(created);
    }
    return handedOut;
}

CoinTween* CoinTweenPanel::CreateCoin() {
    const engine::GameObject* prefab = coinPrefab.get();
    if (!prefab) {
        return nullptr;
    }
    engine::GameObject* parentObject = tweenParentTrans.get();
    engine::GameObject* made =
        engine::Instantiate(*prefab, parentObject ? &parentObject->transform() : &transform());
    auto* coin = made->GetComponent<CoinTween>();
    if (!coin) {
        // The template may lack the component, so it is added when needed.
        coin = made->AddComponent<CoinTween>();
    }
    made->transform().setLocalScale(engine::Vector3::one());
    coinTweens.emplace_back(coin);
    return coin;
}

engine::Vector3 CoinTweenPanel::GetBezierPosByType(int type) const {
    const engine::GameObject* centre = bezierControlPoint.get();
    const engine::Vector3 p = centre ? centre->transform().position() : transform().position();
    // Spreads are multiplied by 100 unless the canvas is drawn by a camera. A dx of 1.5 then
    // shifts x from 400 to 550, against 401.5 with a camera.
    const float k = canvasRenderMode == engine::RenderMode::ScreenSpaceCamera ? 1.0f : 100.0f;
    const Spread spread = DrawSpread(type);
    return {p.x + k * spread.dx, p.y + k * spread.dy, p.z};
}
