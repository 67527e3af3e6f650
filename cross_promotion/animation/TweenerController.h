#pragma once
// Ready-made interface animations on top of the tween engine, with a reduced set of easing
// names for templates. Every operation returns the tween it made (empty for none) and runs
// `onComplete`, when given, once that tween completes.
//
// Keys: the tweens of a transform (scale, position, rotation, and the anchored position of a
// rectangle, which is the transform of an interface object) are keyed by the Transform, those
// of a colour or alpha by the component they write (canvas group, image, sprite renderer), so
// that PauseTweens / PlayTweens reach them, and each dies with its object.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace CrossPromotion::Animation {

class TweenerController {
  public:
    enum class EaseType : std::int32_t {
        Linear = 0,
        EaseInOut = 1,
        EaseIn = 2,
        EaseOut = 3,
        Bounce = 4,
        Back = 5,
        Elastic = 6,
        Quad = 7,
        Cubic = 8,
        Quart = 9,
        Quint = 10,
        Sine = 11,
        Expo = 12,
        Circ = 13,
    };

    enum class AnimationDirection : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

    using Action = std::function<void()>;

    TweenerController() = delete;

    // The curve of an easing name; values outside the table give in-out-quad.
    static engine::Ease ToEase(EaseType ease);
    // The unit vector of a direction; values outside the table give no offset.
    static engine::Vector3 DirectionVector(AnimationDirection direction);
    // The larger side of the nearest canvas's rectangle above the target, else of the screen.
    static float AutomaticDistance(const engine::Transform& target);

    static engine::Tween ScaleTo(engine::Transform& target, engine::Vector3 toScale, float duration,
                                 EaseType ease = EaseType::EaseInOut, Action onComplete = {});
    static engine::Tween ScaleIn(engine::Transform& target, float duration,
                                 EaseType ease = EaseType::EaseInOut, Action onComplete = {});
    static engine::Tween ScaleOut(engine::Transform& target, float duration,
                                  EaseType ease = EaseType::EaseInOut, Action onComplete = {});
    static engine::Tween ScalePunch(engine::Transform& target, engine::Vector3 punch,
                                    float duration, int vibrato = 10, float elasticity = 1.0f,
                                    Action onComplete = {});

    static engine::Tween FadeTo(engine::GameObject& object, float fromAlpha, float toAlpha,
                                float duration, EaseType ease = EaseType::EaseInOut,
                                Action onComplete = {});
    static engine::Tween FadeIn(engine::GameObject& object, float duration,
                                EaseType ease = EaseType::EaseInOut, Action onComplete = {});
    static engine::Tween FadeOut(engine::GameObject& object, float duration,
                                 EaseType ease = EaseType::EaseInOut, Action onComplete = {});
    // At once, on the first of: canvas group, image colour, sprite-renderer colour.
    static void SetAlpha(engine::GameObject& object, float alpha);

    static engine::Tween MoveTo(engine::Transform& target, engine::Vector3 from, engine::Vector3 to,
                                float duration, EaseType ease = EaseType::EaseInOut,
                                Action onComplete = {});
    // A distance of exactly 0 means the automatic distance.
    static engine::Tween MoveInFrom(engine::Transform& target, AnimationDirection direction,
                                    float distance, float duration,
                                    EaseType ease = EaseType::EaseInOut, Action onComplete = {});
    static engine::Tween MoveOutTo(engine::Transform& target, AnimationDirection direction,
                                   float distance, float duration,
                                   EaseType ease = EaseType::EaseInOut, Action onComplete = {});
    static engine::Tween MovePunch(engine::Transform& target, engine::Vector3 punch, float duration,
                                   int vibrato = 10, float elasticity = 1.0f,
                                   Action onComplete = {});

    static engine::Tween RotateTo(engine::Transform& target, engine::Vector3 toRotation,
                                  float duration, EaseType ease = EaseType::EaseInOut,
                                  Action onComplete = {});
    static engine::Tween RotatePunch(engine::Transform& target, engine::Vector3 punch,
                                     float duration, int vibrato = 10, float elasticity = 1.0f,
                                     Action onComplete = {});

    // Colour of the image, else of the sprite renderer; none (with a warning) without either.
    static engine::Tween ColorTo(engine::GameObject& object, engine::Color toColor, float duration,
                                 EaseType ease = EaseType::EaseInOut, Action onComplete = {});

    // Combined entrance: scale, fade and move in together (a sequence).
    static engine::Tween AnimateIn(engine::GameObject& object, AnimationDirection direction,
                                   float duration, Action onComplete = {});
    // Combined exit: scale to 0, fade out and move out together (a sequence).
    static engine::Tween AnimateOut(engine::GameObject& object, AnimationDirection direction,
                                    float duration, Action onComplete = {});
    // Scale in with an overshoot, then a small punch (a sequence).
    static engine::Tween BounceIn(engine::GameObject& object, float duration,
                                  Action onComplete = {});

    // Every top-level tween keyed by the object's transform, canvas group, image or sprite
    // renderer (tweens inside a sequence follow their sequence).
    static void PauseTweens(engine::GameObject& object);
    static void PlayTweens(engine::GameObject& object);
};

std::span<const std::string_view> EnumNames(TweenerController::EaseType);
std::span<const std::string_view> EnumNames(TweenerController::AnimationDirection);

}  // namespace CrossPromotion::Animation
