#pragma once
// The truck at the bottom of a level. Balls that fall into its trigger join its load and are
// counted down from the level's target; the load size decides the stars and the gems the level
// pays. When the target is reached the finish pad appears; its tap sends the truck away. On a
// bonus level there is no target: every ball is one gem.
#include <array>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"

class FinishPlane;
class Star;

class FinishTruck : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "FinishTruck";
    static constexpr int kStarCount = 3;

    // ---- editor values ----
    int targetBallNum = 0;  // balls still needed; counts down to 0 and below
    engine::Handle<engine::TextMesh> textMesh;
    engine::Handle<FinishPlane> finishPlane;
    engine::Handle<engine::GameObject> block1;
    engine::Handle<engine::GameObject> block2;
    engine::Handle<engine::ParticleSystem> fx;
    std::vector<engine::Handle<Star>> star;
    std::vector<engine::Handle<engine::GameObject>> cars;  // the selectable truck bodies

    // ---- state ----
    int allBallNum = 0;  // balls in the level when the truck started
    float fallDistancePreBall = 0.0f;
    bool isFirstBall = true;
    engine::Handle<engine::GameObject> myBalls;  // parent of the loaded balls
    bool isGemLevel = false;
    int ballNum = 0;  // balls counted on a bonus level
    int count = 50;   // load size at which the load is frozen next
    std::array<int, kStarCount> starTargetNum{};
    int obtainBallNum = 0;  // balls counted on a normal level

    void MoveAway();
    void ShowCar();
    void ForceMoveBalls();
    // From now on the idle hints stay off and the no-move dialog stays away.
    static void SetPointsAnimationControllerStopAnimation();

    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    int loadSize() const { return myBalls ? myBalls->childCount() : 0; }
    void SetCounter(int value);
    void SinkBy(float distance);
    void OnFirstBall();
    void Load(engine::GameObject& ball);
    void FreezeLoadWhenFull();
    void CountBonusBall();
    void CountBall();
    void TargetReached();
    void AwardStars();
};
