#pragma once
// The park's camera. At the start of a visit it flies the virtual camera over up to three
// points of interest with the avatar locked and the joystick hidden, then comes back to where
// it started and follows the avatar's base again. A look-at target set while the flight is
// being built applies at once, so the camera aims at the last point given during the whole
// flight.
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Sequence.h"

class JoyStickPanel;

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine

class CameraManager : public MonoSingleton<CameraManager> {
  public:
    static constexpr std::string_view kTypeName = "CameraManager";
    static constexpr float kCloseFieldOfView = 30.0f;
    static constexpr float kFieldOfView = 60.0f;

    engine::Handle<engine::VirtualCamera> mainVirtualCamera;
    engine::Vector3 originPos;  // where the camera returns after a flight
    engine::Handle<engine::GameObject> playBase;
    int moveTime = 2;       // seconds of each move and lens change
    float waitTime = 1.0f;  // seconds of a stay
    engine::Handle<engine::GameObject> joyStickPanel;
    std::vector<engine::Handle<engine::GameObject>> targetPointsList;
    engine::Sequence sequence;
    engine::Sequence sequence2;
    engine::Sequence sequence3;

    // The flight over one to three points (target02 and target03 may be none); a stayTime of 0
    // stays waitTime at the first point.
    void CameraWatchTarget(engine::Transform* target01, engine::Transform* target02,
                           engine::Transform* target03, float stayTime);
    // A one-way move to a point; the avatar stays locked until CameraMoveToPlayer.
    void CameraMoveToToilet(engine::Transform* target);
    void CameraMoveToPlayer();

    void OnEnable() override;
    void Start() override;

  private:
    engine::Transform* RigTransform() const;
    JoyStickPanel* Joystick() const;
    engine::Transform* Base() const;
    // (target x, camera height, target z + the camera's depth offset from the avatar).
    engine::Vector3 Above(const engine::Transform& target, float dz) const;
    float DepthOffset() const;
    void SetTargets(engine::Transform* lookAt, engine::Transform* follow);
    void LockAvatar();
    void FreeAvatar();
};
