/*
 * Sells the carried balls while the avatar stands in the trigger. OnTriggerEnter starts two tweens
 * of equal length, one counting the balls down and one counting the money up, and a coroutine that
 * launches the flying models; OnTriggerExit stops all three and refreshes the guides, the guidance
 * list and the building check. The flying balls are decoration: the amounts come from the tweens
 * alone.
 */
#include "park/BallShop.h"

#include <memory>

#include "core/NewSFXManager.h"
#include "core/TagIDs.h"
#include "park/BackMainSceneButton.h"
#include "park/BallManager.h"
#include "park/BallPool.h"
#include "park/FlyingItem.h"
#include "park/MoneyManager.h"
#include "park/ParkAnalytics.h"
#include "park/ParkAvatar.h"
#include "park/PlayerMoveTips.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) {
        go->SetActive(active);
    }
}

bool FirstVisit() {
    return engine::PlayerPrefs::GetInt(TagIDs::HaveFisrstShowBallShopGuide, 0) == 0;
}

}  // namespace

void BallShop::OnEnable() {
    player = ParkAvatar::Find();
}

void BallShop::Start() {
    const BallManager* balls = BallManager::Instance();
    // The full load is fixed here and later serves as the measure for the sale's speed, so it does
    // not shrink as balls are sold.
    ballTotalCount = balls ? balls->ballNum : 0;
    const bool guide = FirstVisit();
    SetActive(guideArrow, guide);
    SetActive(guidePanel, guide);
    ForbackBallIsNull();
}

void BallShop::ForbackBallIsNull() {
    const int count = engine::PlayerPrefs::GetInt(TagIDs::AllBallNum, 0);
    BackMainSceneButton::CarIsNoBalls(count <= 0);
    const InteractiveArea area{0, &gameObject()};
    if (count > 0) {
        PlayerMoveTips::interactiveAreaList().Add(area);
    } else {
        PlayerMoveTips::interactiveAreaList().Remove(area);
    }
}

void BallShop::OnTriggerEnter(engine::Collider& other) {
    BallManager* balls = BallManager::Instance();
    MoneyManager* money = MoneyManager::Instance();
    // The managers are tested before ballNum is read, and an empty load starts no sale, which also
    // keeps the division below from meeting a total of 0.
    if (!other.CompareTag(ParkAvatar::kTag) || !balls || !money || balls->ballNum <= 0) {
        return;
    }
    ParkAnalytics::SendDesign("Sell_ball");
    // A second entry without an exit between would otherwise leave two launch loops running.
    if (flights_) {
        StopCoroutine(flights_);
    }
    flights_ = StartCoroutine(BallFlights());
    const int count = balls->ballNum;
    // A shop that started before any balls were counted sells what is there in the full time.
    const int total = ballTotalCount > 0 ? ballTotalCount : count;
    // Started with 60 balls and 20 left: 20 / 60 * 3 s gives 1 s, so the rate stays at 20 balls a
    // second.
    const float seconds = static_cast<float>(count) / static_cast<float>(total) * kSaleSeconds;
    // The tweens hold handles, not the raw pointers, because a manager may be destroyed while a
    // sale runs.
    engine::Handle<BallManager> ballOwner(balls);
    engine::Handle<MoneyManager> moneyOwner(money);
    _ballTween.Kill();
    _moneyTween.Kill();
    _ballTween = engine::Tweens::To([ballOwner] { return ballOwner ? ballOwner->ballNum : 0; },
                                    [ballOwner](int v) {
                                        if (ballOwner) {
                                            ballOwner->SetBallNum(v);
                                        }
                                    },
                                    0, seconds)
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(*this);
    // The end value is set once: 100 money and 60 balls run to 160, and halfway through about 30
    // balls and 130 money are stored.
    _moneyTween = engine::Tweens::To([moneyOwner] { return moneyOwner ? moneyOwner->moneyNum : 0; },
                                     [moneyOwner](int v) {
                                         if (moneyOwner) {
                                             moneyOwner->SetMoneyNum(v);
                                         }
                                     },
                                     money->moneyNum + count, seconds)
                      .SetEase(engine::Ease::Linear)
                      .SetTarget(*this);
}

void BallShop::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(ParkAvatar::kTag)) {
        return;
    }
    StopSale();
    if (FirstVisit()) {
        SetActive(guideArrow, false);
        SetActive(guidePanel, false);
        // Saved at the first exit, so the swap to the next guide happens once, whether or not
        // balls were sold.
        engine::PlayerPrefs::SetInt(TagIDs::HaveFisrstShowBallShopGuide, 1);
        SetActive(nextGuidePanel, true);
        SetActive(nextGuideArrow, true);
    }
    ForbackBallIsNull();
    if (MoneyManager* money = MoneyManager::Instance()) {
        money->CheckAllBuildingList();
    }
}

void BallShop::OnDestroy() {
    engine::Tweens::Kill(&gameObject());
    StopSale();
}

void BallShop::StopSale() {
    if (flights_) {
        StopCoroutine(flights_);
        flights_ = {};
    }
    _ballTween.Kill();
    _moneyTween.Kill();
}

engine::Routine BallShop::BallFlights() {
    int flights = 0;
    // Has no end of its own and idles at 0 balls; StopSale ends it.
    while (true) {
        const BallManager* balls = BallManager::Instance();
        if (balls && balls->ballNum > 0) {
            LaunchBall(++flights);
        }
        co_await engine::WaitForSeconds(kFlightPeriodSeconds);
    }
}

void BallShop::LaunchBall(int flight) {
    // One offset shifts x, z and the arc's height together: with r = 0.5 the ball starts 0.5 off
    // in x and z and its top point is 0.5 higher, yet it still ends at the shop's exact position.
    const float r = engine::Random::Range(-0.7f, 0.7f);
    startPos = player;
    BallPool* pool = BallPool::instance();
    const engine::GameObject* avatar = player.get();
    if (pool && avatar) {
        if (engine::GameObject* ball = pool->GetFromPool()) {
            const engine::Vector3 from = avatar->transform().position();
            const engine::Vector3 to = transform().position();
            ball->transform().setLocalScale(engine::Vector3::zero());
            ball->transform().setPosition(from);
            const engine::Vector3 start{from.x + r, from.y, from.z + r};
            const engine::Vector3 top{(from.x + to.x) / 2.0f + r,
                                      from.y + FlyingItem::kArcHeight + r,
                                      (from.z + to.z) / 2.0f + r};
            FlyingItem::Fly(*ball, {start, top, to}, engine::Handle<PoolManager>(pool));
        }
    }
    // Sounds on flights 3, 6, 9 and so on; at one flight per 0.02 s, a clip for each would pile
    // up.
    if (flight % 3 == 0) {
        if (NewSFXManager* sounds = NewSFXManager::Instance()) {
            sounds->PlayClip(kFlightClip);
        }
    }
}
