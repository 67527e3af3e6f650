#pragma once
// The ball shop: a trigger volume where the avatar sells the balls brought home for park money,
// one money per ball. A whole load sells in 3 s (what is left of an interrupted sale
// proportionally faster); both balances are saved at every step, so leaving or quitting keeps
// a consistent partial sale. Balls fly from the avatar to the shop while it sells. The shop's
// first-visit guide hands over to the next guide (the first pay spot) when the avatar first
// leaves it.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/tween/Tween.h"

class BallShop : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "BallShop";
    static constexpr float kSaleSeconds = 3.0f;
    static constexpr float kFlightPeriodSeconds = 0.02f;
    static constexpr int kFlightClip = 1;

    engine::Handle<engine::GameObject> player;
    engine::Handle<engine::GameObject> startPos;
    int ballTotalCount = 0;
    engine::Handle<engine::GameObject> guideArrow;
    engine::Handle<engine::GameObject> guidePanel;
    engine::Handle<engine::GameObject> nextGuidePanel;
    engine::Handle<engine::GameObject> nextGuideArrow;

    // The shop's place in the guidance list and the back button's no-balls flag, from the
    // stored ball count.
    void ForbackBallIsNull();
    // Balls are being sold now.
    bool IsSelling() const { return _ballTween.IsActive(); }

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    engine::Routine BallFlights();
    void LaunchBall(int flight);
    void StopSale();

    engine::Tween _ballTween;
    engine::Tween _moneyTween;
    engine::Coroutine flights_;
};
