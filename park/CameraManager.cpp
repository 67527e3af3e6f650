/*
 * Flies the park's virtual camera to points of interest and back while the avatar is held still.
 * CameraWatchTarget is a round trip past one to three points; CameraMoveToToilet flies out and
 * stays, and CameraMoveToPlayer brings the camera back. Outward flights lock the avatar, drop the
 * camera's targets and store the return point in originPos. FreeAvatar ends a flight by giving the
 * targets and the controls back, so CameraMoveToToilet needs a later CameraMoveToPlayer.
 */
#include "park/CameraManager.h"

#include "park/JoyStickPanel.h"
#include "park/TouchManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/CameraTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr int kMostPoints = 3;

engine::Transform* TransformOf(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* go = object.get();
    return go ? &go->transform() : nullptr;
}
}  // namespace

engine::Transform* CameraManager::RigTransform() const {
    engine::VirtualCamera* rig = mainVirtualCamera.get();
    return rig ? &rig->transform() : nullptr;
}

JoyStickPanel* CameraManager::Joystick() const {
    engine::GameObject* go = joyStickPanel.get();
    return go ? go->GetComponent<JoyStickPanel>() : nullptr;
}

engine::Transform* CameraManager::Base() const {
    return TransformOf(playBase);
}

// Needs a virtual camera: RigTransform is used unchecked here and in Above, so callers test it
// first. The result is how far the camera stands from playBase in z, or 0 without a base.
float CameraManager::DepthOffset() const {
    const engine::Transform* base = Base();
    return base ? RigTransform()->position().z - base->position().z : 0.0f;
}

// Keeps the camera's own height: with the camera at height 15 and dz -10, a target at (5, 0, 20)
// gives (5, 15, 10).
engine::Vector3 CameraManager::Above(const engine::Transform& target, float dz) const {
    const engine::Vector3 at = target.position();
    return {at.x, RigTransform()->position().y, at.z + dz};
}

void CameraManager::SetTargets(engine::Transform* lookAt, engine::Transform* follow) {
    if (engine::VirtualCamera* rig = mainVirtualCamera.get()) {
        rig->setLookAt(lookAt);
        rig->setFollow(follow);
    }
}

void CameraManager::LockAvatar() {
    if (JoyStickPanel* joystick = Joystick()) {
        joystick->HideJoyStickRender();
    }
    if (TouchManager* touch = TouchManager::Instance()) {
        touch->playerCanMove = false;
    }
}

void CameraManager::FreeAvatar() {
    SetTargets(Base(), Base());
    if (JoyStickPanel* joystick = Joystick()) {
        joystick->ShowJoyStickRender();
    }
    if (TouchManager* touch = TouchManager::Instance()) {
        touch->playerCanMove = true;
    }
}

void CameraManager::OnEnable() {
    std::vector<engine::Transform*> points;
    for (const auto& point : targetPointsList) {
        points.push_back(TransformOf(point));
    }
    switch (points.size()) {
        case 1:
            CameraWatchTarget(points[0], nullptr, nullptr, 0.0f);
            break;
        case 2:
            CameraWatchTarget(points[0], points[1], nullptr, 0.0f);
            break;
        case kMostPoints:
            CameraWatchTarget(points[0], points[1], points[2], 0.0f);
            break;
        default:
            break;  // no flight: the camera keeps its set-up and the avatar is free
    }
}

void CameraManager::Start() {
    if (const engine::Transform* camera = RigTransform()) {
        originPos = camera->position();
    }
}

void CameraManager::CameraWatchTarget(engine::Transform* target01, engine::Transform* target02,
                                      engine::Transform* target03, float stayTime) {
    engine::Transform* camera = RigTransform();
    engine::VirtualCamera* rig = mainVirtualCamera.get();
    if (!camera || !target01) {
        engine::Debug::LogError(ToString() +
                                ": a flight needs the virtual camera and a first point");
        return;
    }
    LockAvatar();
    originPos = camera->position();
    // A stayTime of 0 means the default waitTime; OnEnable relies on this.
    const float stay = stayTime != 0.0f ? stayTime : waitTime;
    // With a target set, the virtual camera would steer itself and work against the tweens.
    SetTargets(nullptr, nullptr);
    // Drops the earlier flight with its closing callback, so the avatar is not freed in the middle
    // of this one.
    sequence.Kill();
    // Measured while the camera still stands at its start, so the points are all seen from the
    // same distance.
    const float dz = DepthOffset();
    const auto move = static_cast<float>(moveTime);

    sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(*this);
    sequence.Append(engine::TweenPosition(*camera, Above(*target01, dz), move))
        .Join(engine::TweenFieldOfView(*rig, kCloseFieldOfView, move));
    rig->setLookAt(target01);
    sequence.AppendInterval(stay);
    // Start of the return flight, counted from the beginning of the sequence. With moveTime 2 and
    // both waits 1, one point gives 2 + 2 * 1 = 4, two give 4 + 2 + 1 = 7 and three give 4 + 2 * 2
    // + 1 = 9. The camera reaches the last point at 2, 5 and 8, so it rests there for 2, 2 and 1
    // s.
    float back = move + 2.0f * stay;
    if (target03) {
        sequence.Append(engine::TweenPosition(*camera, Above(*target02, dz), move));
        rig->setLookAt(target02);
        sequence.AppendInterval(waitTime);
        sequence.Append(engine::TweenPosition(*camera, Above(*target03, dz), move));
        rig->setLookAt(target03);
        back += 2.0f * move + waitTime;
    } else if (target02) {
        sequence.Append(engine::TweenPosition(*camera, Above(*target02, dz), move));
        rig->setLookAt(target02);
        sequence.AppendInterval(waitTime);
        back += move + waitTime;
    }
    sequence.Insert(back, engine::TweenPosition(*camera, originPos, move));
    sequence.Insert(back, engine::TweenFieldOfView(*rig, kFieldOfView, move));
    // Runs when the return flight has ended; until then the avatar stays locked.
    sequence.InsertCallback(back + move, [this] { FreeAvatar(); });
}

void CameraManager::CameraMoveToToilet(engine::Transform* target) {
    engine::Transform* camera = RigTransform();
    engine::VirtualCamera* rig = mainVirtualCamera.get();
    if (!camera || !target) {
        return;
    }
    LockAvatar();
    // Kept for CameraMoveToPlayer, which flies back to this x and z.
    originPos = camera->position();
    SetTargets(nullptr, nullptr);
    sequence2.Kill();
    const float dz = DepthOffset();
    const auto move = static_cast<float>(moveTime);
    sequence2 = engine::Tweens::NewSequence();
    sequence2.SetTarget(*this);
    sequence2.Append(engine::TweenPosition(*camera, Above(*target, dz), move));
    rig->setLookAt(target);
    sequence2.Join(engine::TweenFieldOfView(*rig, kFieldOfView, move));
}

void CameraManager::CameraMoveToPlayer() {
    engine::Transform* camera = RigTransform();
    engine::VirtualCamera* rig = mainVirtualCamera.get();
    if (!camera) {
        return;
    }
    sequence3.Kill();
    const auto move = static_cast<float>(moveTime);
    sequence3 = engine::Tweens::NewSequence();
    sequence3.SetTarget(*this);
    sequence3.Append(
        engine::TweenPosition(*camera, {originPos.x, camera->position().y, originPos.z}, move));
    rig->setLookAt(Base());
    sequence3.Join(engine::TweenFieldOfView(*rig, kFieldOfView, move));
    // Follow is restored here, at the end, since following the base earlier would fight the
    // position tween.
    sequence3.AppendCallback([this] { FreeAvatar(); });
}
