#pragma once
// Tween shortcuts for a transform. Each tween is keyed by the transform's object, so
// `Tweens::Kill(&gameObject)` stops it, and dies quietly with that object.
#include "platform/engine/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace engine {

Tween TweenLocalScale(Transform& transform, Vector3 end, float duration);
Tween TweenPosition(Transform& transform, Vector3 end, float duration);
Tween TweenLocalPosition(Transform& transform, Vector3 end, float duration);
// Out by `punch` on the local scale and back, ending where it started (a pulse).
Tween PunchLocalScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

}  // namespace engine
