/*
 * Builds tweens out of a getter, a setter and an object that turns progress into written values.
 * The factories pick the TweenValue kind, move the callables into it and hand it through Add to
 * the current TweenManager; Float gets there by way of To, while DelayedCall uses a sequence
 * instead. The calls by target or id keep no state and forward to the manager that is current when
 * they are called, which need not be the one that made a given tween.
 */
#include "platform/tween/Tweens.h"

#include <utility>

#include "platform/tween/AlphaTweenValue.h"
#include "platform/tween/OffsetTweenValue.h"
#include "platform/tween/PathTweenValue.h"
#include "platform/tween/PunchWave.h"
#include "platform/tween/RotationTweenValue.h"
#include "platform/tween/ShakeWave.h"

namespace engine {

// To, in the header, ends here as well, so this is the one place where a value and its ownership
// pass to the manager.
Tween Tweens::Add(std::unique_ptr<TweenValue> value, float duration) {
    return TweenManager::Current().Add(std::move(value), duration);
}

Tween Tweens::ToAlpha(Getter<Color> getter, Setter<Color> setter, float endAlpha, float duration) {
    return Add(std::make_unique<AlphaTweenValue>(std::move(getter), std::move(setter), endAlpha),
               duration);
}

Tween Tweens::ToRotation(Getter<Quaternion> getter, Setter<Quaternion> setter, Vector3 endEuler,
                         float duration, RotateMode mode) {
    return Add(
        std::make_unique<RotationTweenValue>(std::move(getter), std::move(setter), endEuler, mode),
        duration);
}

Tween Tweens::ToRotation(Getter<Quaternion> getter, Setter<Quaternion> setter, Quaternion end,
                         float duration) {
    return Add(std::make_unique<RotationTweenValue>(std::move(getter), std::move(setter), end),
               duration);
}

Tween Tweens::ToPath(Getter<Vector3> getter, Setter<Vector3> setter, std::vector<Vector3> waypoints,
                     float duration, PathOptions options) {
    return Add(std::make_unique<PathTweenValue>(std::move(getter), std::move(setter),
                                                std::move(waypoints), std::move(options)),
               duration);
}

Tween Tweens::Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration,
                    int vibrato, float elasticity) {
    // The wave supplies the offset and OffsetTweenValue puts it on the property, so the same
    // PunchWave serves vectors here and rotations below. It is not given the duration, because
    // vibrato counts swings over the whole punch: 10 means 10 swings whether it lasts 0.5 or 2
    // seconds.
    return Add(std::make_unique<OffsetTweenValue<Vector3>>(
                   std::move(getter), std::move(setter),
                   std::make_unique<PunchWave>(punch, vibrato, elasticity)),
               duration);
}

Tween Tweens::PunchRotation(Getter<Quaternion> getter, Setter<Quaternion> setter, Vector3 punch,
                            float duration, int vibrato, float elasticity) {
    return Add(std::make_unique<OffsetTweenValue<Quaternion>>(
                   std::move(getter), std::move(setter),
                   std::make_unique<PunchWave>(punch, vibrato, elasticity)),
               duration);
}

Tween Tweens::Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration,
                    Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    // Unlike a punch, the wave is told the duration, because vibrato is a rate per second here: 10
    // over half a second leaves room for about 5 jolts. The seed is drawn when the shake is
    // created, not when it starts.
    auto wave = std::make_unique<ShakeWave>(strength, duration, vibrato, randomness, fadeOut,
                                            TweenManager::Current().NextSeed());
    return Add(std::make_unique<OffsetTweenValue<Vector3>>(std::move(getter), std::move(setter),
                                                           std::move(wave), snapping),
               duration);
}

Tween Tweens::ShakeRotation(Getter<Quaternion> getter, Setter<Quaternion> setter, float duration,
                            Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    auto wave = std::make_unique<ShakeWave>(strength, duration, vibrato, randomness, fadeOut,
                                            TweenManager::Current().NextSeed());
    return Add(std::make_unique<OffsetTweenValue<Quaternion>>(std::move(getter), std::move(setter),
                                                              std::move(wave)),
               duration);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // Getter and setter both outlive this call, so they share the float on the heap; it is freed
    // when the last of them goes.
    auto value = std::make_shared<float>(from);
    return To([value] { return *value; },
              [value, onValue = std::move(onValue)](float v) {
                  *value = v;
                  // An empty callback is allowed: the tween still runs and updates its float.
                  if (onValue) {
                      onValue(v);
                  }
              },
              to, duration);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaledTime) {
    // The sequence holds nothing but the interval, so it completes at the moment the delay is up,
    // and the callback can simply be its completion handler.
    return NewSequence()
        .AppendInterval(delay)
        .OnComplete(std::move(callback))
        .SetUpdate(unscaledTime);
}

Sequence Tweens::NewSequence() {
    return TweenManager::Current().AddSequence();
}

// Takes an address, not a name: the header deletes the overload for string literals, so that a
// name cannot slip in as a pointer. Names go to KillById.
int Tweens::Kill(const void* target, bool complete) {
    return TweenManager::Current().Kill(target, complete);
}

int Tweens::KillById(const TweenId& id, bool complete) {
    return TweenManager::Current().KillById(id, complete);
}

int Tweens::Complete(const void* target) {
    return TweenManager::Current().Complete(target);
}

int Tweens::CompleteById(const TweenId& id) {
    return TweenManager::Current().CompleteById(id);
}

int Tweens::Pause(const void* target) {
    return TweenManager::Current().Pause(target);
}

int Tweens::PauseById(const TweenId& id) {
    return TweenManager::Current().PauseById(id);
}

int Tweens::Play(const void* target) {
    return TweenManager::Current().Play(target);
}

int Tweens::PlayById(const TweenId& id) {
    return TweenManager::Current().PlayById(id);
}

int Tweens::KillAll(bool complete) {
    return TweenManager::Current().KillAll(complete);
}

bool Tweens::IsTweening(const void* target) {
    return TweenManager::Current().IsTweening(target);
}

}  // namespace engine
