#pragma once
// The level camera. It looks at the level from z = −15 and scrolls down with the balls: it
// follows the lowest followed ball, only ever downward, with critically damped smoothing. A held
// touch pauses the scrolling for a moment so that the player can carve what is on screen; when
// the first ball reaches the truck the camera glides to a fixed view of the truck.
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector3.h"

class SliderCtrl;

class CameraController : public MonoSingleton<CameraController> {
  public:
    static constexpr std::string_view kTypeName = "CameraController";
    static constexpr float kCameraZ = -15.0f;
    static constexpr float kFinishCameraZ = -13.0f;

    float smooth = 0.5f;  // smoothing time, seconds
    float offset = 0.0f;  // camera height above the lowest ball
    engine::Vector3 finishPos;
    bool finished = false;  // the finish view is on; each new level clears it
    engine::Vector3 velocity;
    std::vector<engine::Handle<engine::GameObject>> balls;  // duplicates allowed
    bool stopMove = false;                                  // a held touch pauses following
    bool forceMove = false;  // following goes on despite a held touch
    bool _isUsingSlider = false;
    engine::Handle<SliderCtrl> sliderCtrl;
    float _oldPosY = 0.0f;  // camera height, sampled every tenth frame
    int index = 0;

    void AddBall(engine::GameObject& ball);
    // Forgets the first occurrence of the ball.
    void RemoveBall(const engine::GameObject& ball);
    void RemoveAllBall() { balls.clear(); }
    // The followed ball lowest in the level; forgets destroyed balls on the way.
    engine::GameObject* LowestBall();

    // Switches to the finish view at (x, y), once per level.
    void Finish(float x, float y, float z);
    // A slider drag starts: from now on a held touch no longer pauses following.
    void StopForceMove();
    void ForceMoveCamera();

    void Update() override;
    void LateUpdate() override;

  private:
    bool SliderShown() const;
    float y() const { return transform().position().y; }
    void HoldPausesFollowing();
    void ReleaseResumesFollowing();
    void SampleHeight();
    void MoveToward(engine::Vector3 target, float smoothTime);
    void FollowLowestBall();
};
