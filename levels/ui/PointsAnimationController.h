#pragma once
// The idle hints of the level scene: after `countDownNum` seconds without input the listed
// tween animations play from their start, and again every `countDownNum` seconds while the
// player stays idle. The truck goal stops them for good once the finish is in sight.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/tween/TweenAnimation.h"

class PointsAnimationController : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "PointsAnimationController";

    // The scene's driver, or none.
    static PointsAnimationController* Instance();

    std::vector<engine::Handle<engine::TweenAnimation>> animations;
    float countDownNum = 5.0f;  // idle seconds before the hints play
    float timeNow = 0.0f;       // seconds left of the running countdown
    bool stopAnimation = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    static bool PlayerTouched();
    void PlayHints();
};
