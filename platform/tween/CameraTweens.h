#pragma once
// Tween shortcuts for cameras. Each tween is keyed by the component's object, so
// `Tweens::Kill(&gameObject)` stops it, and dies quietly with the component.
#include "platform/tween/Tween.h"

namespace engine {

class Camera;
class VirtualCamera;

Tween TweenFieldOfView(Camera& camera, float endDegrees, float duration);
// The rig's lens; the main camera takes it over in the rig's LateUpdate.
Tween TweenFieldOfView(VirtualCamera& rig, float endDegrees, float duration);

}  // namespace engine
