#pragma once
// One flying coin of the gem fly-in: it follows a quadratic Bezier curve from its start point,
// bent by a control point, to a target it reads again every frame, so a moving counter is
// followed to the end. On arrival it runs its callback, grows and fades, and switches itself off;
// a switched-off coin is idle and may be handed out again.
#include <functional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Image.h"

class CoinTween : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CoinTween";
    // Speed factor that stands for "1 + 0.1 per coin number", so later coins land earlier.
    static constexpr float kSpeedByIndex = -1.0f;
    static constexpr float kLandingSeconds = 0.3f;
    static constexpr float kLandingScale = 2.0f;

    float tweenTimer = 0.0f;
    float tweenDuration = 0.0f;
    engine::Vector3 startPos;
    engine::Vector3 midPos;
    engine::Handle<engine::GameObject> targetTrans;
    int index = 0;
    engine::Handle<engine::Image> image;
    std::function<void()> onComplete;
    float accelerate = kSpeedByIndex;

    void Move(int coinIndex, engine::Vector3 start, engine::Vector3 mid,
              const engine::Handle<engine::GameObject>& target, float speed,
              std::function<void()> arrived, float duration);

    // Idle coins are switched off.
    bool IsIdle() const;
    bool IsFlying() const { return tweenTimer != tweenDuration; }

    void Awake() override;
    void Update() override;

  private:
    float SpeedFactor() const;
    // Where the target is now; a target destroyed mid-flight leaves the last place it was seen.
    engine::Vector3 TargetPosition();
    void Land();

    engine::Vector3 lastTargetPos_;
};
