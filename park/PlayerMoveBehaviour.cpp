/*
 * Turns joystick vectors into smoothed walking. Awake subscribes OnJoyStick to the panel; that
 * handler updates the direction, the walk level and the facing, and FixedUpdate later moves the
 * avatar from those stored values. Collisions and the reset event change just the speed, so they
 * affect the next physics step without touching the direction.
 */
#include "park/PlayerMoveBehaviour.h"

#include <algorithm>

#include "core/MyEventCenter.h"
#include "park/JoyStickPanel.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collision.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kSmoothing = 4.0f;  // per second
constexpr float kTurning = 10.0f;   // per second
constexpr float kWalkLevel = 0.1f;  // below it the avatar stands
constexpr float kWalkBoost = 0.5f;
constexpr float kMovesAbove = 0.05f;
constexpr float kTurnsAbove = 0.01f;
}  // namespace

// Without a joystick panel nothing is subscribed, so the avatar stands still.
void PlayerMoveBehaviour::Awake() {
    if (engine::GameObject* child = gameObject().FindChild("Animator")) {
        playerAnimator = child->GetComponent<engine::Animator>();
    }
    if (JoyStickPanel* panel = joyStickPanel.get()) {
        panel->gameObject().SetActive(true);
        panel->OnJoyStickInput(
            engine::Delegate<void(engine::Vector2)>::Bind(this, &PlayerMoveBehaviour::OnJoyStick));
    }
    _mainCamera = engine::Camera::main();
    // Keeps the editor value before a contact can overwrite it; leaving the slow layer and
    // ResetSpeed both restore from this copy.
    _speed = speed;
    MyEventCenter::AddListener(MyEventType::ResetPlayerSpeed, this,
                               &PlayerMoveBehaviour::ResetSpeed);
}

// Mirrors the registration in Awake, so the event centre does not keep a listener on a destroyed
// object.
void PlayerMoveBehaviour::OnDestroy() {
    MyEventCenter::RemoveListener(MyEventType::ResetPlayerSpeed, this,
                                  &PlayerMoveBehaviour::ResetSpeed);
}

void PlayerMoveBehaviour::OnJoyStick(engine::Vector2 stick) {
    const float yaw = _mainCamera ? _mainCamera->transform().localEulerAngles().y : 0.0f;
    const engine::Vector3 wanted =
        engine::Quaternion::Euler(0.0f, yaw, 0.0f) * engine::Vector3{stick.x, 0.0f, stick.y};
    const float dt = engine::Time::deltaTime();
    // At 0.02 s per frame the factor is 0.08, closing 8% of the gap. The clamp stops a frame
    // longer than 0.25 s from overshooting.
    _moveDir = _moveDir + (wanted - _moveDir) * std::clamp(dt * kSmoothing, 0.0f, 1.0f);
    _animSpeed = _moveDir.magnitude() / kMaxMoveDir;
    // A length of 30 gives 0.5 and then 1.0, while 6 or less gives 0. The result is therefore 0 or
    // above 0.6.
    _animSpeed = _animSpeed > kWalkLevel ? _animSpeed + kWalkBoost : 0.0f;
    // A near-zero vector has no usable direction for LookRotation, so the last facing is kept.
    if (_moveDir.magnitude() > kTurnsAbove) {
        engine::Transform& t = transform();
        t.setRotation(engine::Quaternion::Slerp(t.rotation(),
                                                engine::Quaternion::LookRotation(_moveDir),
                                                std::clamp(dt * kTurning, 0.0f, 1.0f)));
    }
    if (_moveDir.magnitude() > kMaxMoveDir) {
        _moveDir = _moveDir.normalized() * kMaxMoveDir;
    }
}

void PlayerMoveBehaviour::FixedUpdate() {
    if (_animSpeed > kMovesAbove) {
        transform().Translate(_moveDir * (engine::Time::deltaTime() * SpeedOffset * speed),
                              engine::Space::World);
    }
}

void PlayerMoveBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    if (const engine::GameObject* other = collision.gameObject();
        other && other->layer() == kSlowLayer) {
        speed = 1.0f;
    }
}

void PlayerMoveBehaviour::OnCollisionExit(const engine::Collision& collision) {
    if (const engine::GameObject* other = collision.gameObject();
        other && other->layer() == kSlowLayer) {
        speed = _speed;
    }
}
