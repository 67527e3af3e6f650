/*
 * Decides each frame whether the camera may move and where to. Update turns touches into the
 * `stopMove` and `forceMove` flags, and LateUpdate reads them after the balls' own updates, then
 * glides to the finish view or follows the lowest ball. A pause holds only while `stopMove` is set
 * and `forceMove` is not. Balls enter and leave the followed list through AddBall and RemoveBall.
 */
#include "levels/CameraController.h"

#include <algorithm>

#include "levels/SliderCtrl.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace {

// How long a held touch pauses following: longer right after the camera was moved up (the
// slider), and longer while the slider is shown.
constexpr float kHoldAfterMovedUp = 5.0f;
constexpr float kHoldWithSlider = 3.0f;
constexpr float kHold = 1.0f;
constexpr int kSampleEvery = 10;
constexpr float kSliderSmoothFactor = 3.0f;
constexpr float kOldPosYAtFinish = 100.0f;

}  // namespace

void CameraController::AddBall(engine::GameObject& ball) {
    balls.emplace_back(&ball);
}

void CameraController::RemoveBall(const engine::GameObject& ball) {
    const auto it = std::find_if(balls.begin(), balls.end(),
                                 [&ball](const auto& followed) { return followed == &ball; });
    if (it != balls.end()) {
        balls.erase(it);
    }
}

engine::GameObject* CameraController::LowestBall() {
    if (balls.empty()) {
        return nullptr;
    }
    engine::GameObject* candidate = balls.front().get();
    if (!candidate && balls.size() > 1) {
        candidate = balls[1].get();
    }
    // The first entry stays in the list even when it is gone; the others are pruned here.
    for (std::size_t i = balls.size() - 1; i >= 1; --i) {
        engine::GameObject* ball = balls[i].get();
        if (!ball) {
            balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (candidate &&
                   ball->transform().position().y < candidate->transform().position().y) {
            candidate = ball;
        }
    }
    return candidate;
}

void CameraController::Finish(float x, float y, float z) {
    // Later calls change nothing, so the first caller fixes the view until the flag is cleared.
    if (finished) {
        return;
    }
    finishPos = {x, y, kFinishCameraZ};
    finished = true;
    _oldPosY = kOldPosYAtFinish;
    if (sliderCtrl) {
        sliderCtrl->HideSlider();
    }
}

void CameraController::StopForceMove() {
    // Update returns early from now on, so touches no longer change the flags; following waits
    // until ForceMoveCamera is called.
    _isUsingSlider = true;
    stopMove = true;
    forceMove = false;
}

void CameraController::ForceMoveCamera() {
    stopMove = false;
    forceMove = true;
}

bool CameraController::SliderShown() const {
    return sliderCtrl && sliderCtrl->IsShown();
}

void CameraController::Update() {
    if (_isUsingSlider) {
        return;
    }
    if (engine::Input::GetMouseButton(0)) {
        HoldPausesFollowing();
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        ReleaseResumesFollowing();
    }
}

void CameraController::HoldPausesFollowing() {
    stopMove = true;
    const float hold =
        y() > _oldPosY ? kHoldAfterMovedUp : (SliderShown() ? kHoldWithSlider : kHold);
    // This runs on every held frame and schedules a call each time; the first to fall due sets
    // `forceMove`, and following then goes on although the touch is still held.
    Invoke("ForceMoveCamera", hold, [this] { ForceMoveCamera(); });
}

void CameraController::ReleaseResumesFollowing() {
    // Without this, a call scheduled during the touch would set `forceMove` after the release.
    CancelInvoke("ForceMoveCamera");
    if (!(y() > _oldPosY)) {
        forceMove = false;
    }
    stopMove = false;
}

void CameraController::LateUpdate() {
    // Sampled before the early returns, so the height stays current while following is paused.
    SampleHeight();
    if (stopMove && !forceMove) {
        return;
    }
    if (finished) {
        MoveToward(finishPos, smooth);
        return;
    }
    FollowLowestBall();
}

void CameraController::SampleHeight() {
    // The index runs from 0 to 9, so the tenth call takes the sample and starts over.
    if (index++ == kSampleEvery - 1) {
        _oldPosY = y();
        index = 0;
    }
}

void CameraController::MoveToward(engine::Vector3 target, float smoothTime) {
    engine::Transform& t = transform();
    // SmoothDamp keeps its speed in `velocity`, which following and the finish view share, so the
    // switch between them has no jerk.
    t.setPosition(engine::Vector3::SmoothDamp(t.position(), target, velocity, smoothTime,
                                              engine::Time::deltaTime()));
}

void CameraController::FollowLowestBall() {
    const engine::GameObject* lowest = LowestBall();
    if (!lowest) {
        return;
    }
    const float height = lowest->transform().position().y + offset;
    // Only a camera above the target moves. With an offset of 2 and a ball at 4 the target is 6: a
    // camera at 8 sinks, one at 5 stays.
    if (y() > height) {
        MoveToward({0.0f, height, kCameraZ}, SliderShown() ? smooth * kSliderSmoothFactor : smooth);
    }
    if (sliderCtrl) {
        sliderCtrl->SetValue();
    }
}
