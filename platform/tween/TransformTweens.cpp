/*
 * Creates tweens that read and write one property of a transform through a pair of lambdas, then
 * sets the transform's game object as their target. The lambdas hold the transform by reference,
 * so they must not run after it is gone. Their getter and setter have to name the same property in
 * the same space, or the tween would start from a foreign value.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace engine {

namespace {
// The handle is passed by value, but the copy refers to the same tween node.
Tween Targeted(Tween tween, Transform& transform) {
    return tween.SetTarget(transform.gameObject());
}
}  // namespace

Tween TweenLocalScale(Transform& transform, Vector3 end, float duration) {
    return Targeted(
        Tweens::To([&transform] { return transform.localScale(); },
                   [&transform](Vector3 v) { transform.setLocalScale(v); }, end, duration),
        transform);
}

Tween TweenPosition(Transform& transform, Vector3 end, float duration) {
    return Targeted(
        Tweens::To([&transform] { return transform.position(); },
                   [&transform](Vector3 v) { transform.setPosition(v); }, end, duration),
        transform);
}

Tween TweenLocalPosition(Transform& transform, Vector3 end, float duration) {
    return Targeted(
        Tweens::To([&transform] { return transform.localPosition(); },
                   [&transform](Vector3 v) { transform.setLocalPosition(v); }, end, duration),
        transform);
}

Tween PunchLocalScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                      float elasticity) {
    return Targeted(Tweens::Punch([&transform] { return transform.localScale(); },
                                  [&transform](Vector3 v) { transform.setLocalScale(v); }, punch,
                                  duration, vibrato, elasticity),
                    transform);
}

}  // namespace engine
