#pragma once
// The avatar, walked by the joystick. Each frame the stick's vector, turned by the camera's yaw
// so that "up" walks away from the camera, is smoothed into `_moveDir` (at most 60 long), and
// the avatar turns toward it; each physics step it moves by `_moveDir` × 0.07 × `speed` per
// second (full deflection: 4.2 × speed units per second) while the walk level is above 0.05.
// Touching an object on layer 8 slows it to speed 1 until the contact ends or
// `ResetPlayerSpeed` is broadcast (an obstacle that vanished while touched sends no exit).
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class JoyStickPanel;

namespace engine {
class Animator;
class Camera;
}  // namespace engine

class PlayerMoveBehaviour : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "PlayerMoveBehaviour";
    static constexpr float SpeedOffset = 0.07f;
    static constexpr float kMaxMoveDir = 60.0f;
    static constexpr int kSlowLayer = 8;

    engine::Vector3 _moveDir;
    float speed = 1.0f;  // editor value; 1 while touching a layer-8 object
    float _speed = 1.0f;
    float _animSpeed = 0.0f;
    engine::Handle<JoyStickPanel> joyStickPanel;
    engine::Handle<engine::Animator> playerAnimator;
    engine::Handle<engine::Camera> _mainCamera;

    void ResetSpeed() { speed = _speed; }
    // One joystick vector (canvas units).
    void OnJoyStick(engine::Vector2 stick);

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
};
