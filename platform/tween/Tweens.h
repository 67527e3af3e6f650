#pragma once
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/IntTweenValue.h"
#include "platform/tween/LerpTweenValue.h"
#include "platform/tween/PathOptions.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenManager.h"

namespace engine {

// The kinds of value that To() interpolates. An int tween writes whole numbers only.
template <class T>
concept TweenableValue = std::same_as<T, float> || std::same_as<T, int> ||
    std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

// Creating tweens on the current manager, and acting on them by target or id.
//
// Every tween reads its property through a getter and writes it through a setter; the start
// value is read when the tween starts (after its delay). Give the tween the object it writes
// with SetTarget, so that it dies quietly with that object. A shortcut is then a few lines:
//
//   Tween DOScale(Transform& t, Vector3 end, float duration) {
//       return Tweens::To([&t] { return t.localScale(); },
//                         [&t](Vector3 v) { t.setLocalScale(v); }, end, duration)
//           .SetTarget(t);
//   }
class Tweens {
  public:
    Tweens() = delete;

    // From the getter's value to `end`. The getter must return exactly the type of `end`, so
    // that a float property is not tweened as an int by a literal like `1`.
    template <TweenableValue T, class G, class S>
    requires std::same_as<std::remove_cvref_t<std::invoke_result_t<G&>>, T> && std::invocable<S&, T>
    static Tween To(G getter, S setter, T end, float duration) {
        Getter<T> get(std::move(getter));
        Setter<T> set(std::move(setter));
        if constexpr (std::same_as<T, int>) {
            return Add(std::make_unique<IntTweenValue>(std::move(get), std::move(set), end),
                       duration);
        } else {
            return Add(std::make_unique<LerpTweenValue<T>>(std::move(get), std::move(set), end),
                       duration);
        }
    }

    // The alpha of a colour; red, green and blue stay as they are.
    static Tween ToAlpha(Getter<Color> getter, Setter<Color> setter, float endAlpha,
                         float duration);
    // To Euler angles in degrees.
    static Tween ToRotation(Getter<Quaternion> getter, Setter<Quaternion> setter, Vector3 endEuler,
                            float duration, RotateMode mode = RotateMode::Fast);
    // To an orientation, the shortest way.
    static Tween ToRotation(Getter<Quaternion> getter, Setter<Quaternion> setter, Quaternion end,
                            float duration);
    // From where the target is at the start, through every waypoint.
    static Tween ToPath(Getter<Vector3> getter, Setter<Vector3> setter,
                        std::vector<Vector3> waypoints, float duration, PathOptions options = {});

    // Out by `punch` and back, swinging `vibrato` times; ends exactly where it started.
    static Tween Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch,
                       float duration, int vibrato = 10, float elasticity = 1.0f);
    // The same on a rotation, `punch` in Euler degrees.
    static Tween PunchRotation(Getter<Quaternion> getter, Setter<Quaternion> setter, Vector3 punch,
                               float duration, int vibrato = 10, float elasticity = 1.0f);
    // Random jolts up to `strength` per axis, `vibrato` per second, each turned off the
    // opposite direction by up to `randomness` degrees; ends exactly where it started.
    static Tween Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration,
                       Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                       bool snapping = false, bool fadeOut = true);
    static Tween ShakeRotation(Getter<Quaternion> getter, Setter<Quaternion> setter, float duration,
                               Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                               bool fadeOut = true);

    // A float that belongs to nobody, from `from` to `to`, handed to `onValue` each step: the
    // "tween over a dummy value" of timers and counters.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // `callback` once `delay` seconds have passed.
    static Tween DelayedCall(float delay, std::function<void()> callback,
                             bool unscaledTime = false);
    static Sequence NewSequence();

    // By target or id on the current manager; see TweenManager.
    static int Kill(const void* target, bool complete = false);
    template <std::size_t N>
    static int Kill(const char (&)[N], bool = false) = delete;  // a name is an id
    static int KillById(const TweenId& id, bool complete = false);
    static int Complete(const void* target);
    static int CompleteById(const TweenId& id);
    static int Pause(const void* target);
    static int PauseById(const TweenId& id);
    static int Play(const void* target);
    static int PlayById(const TweenId& id);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target);

  private:
    static Tween Add(std::unique_ptr<TweenValue> value, float duration);
};

}  // namespace engine
