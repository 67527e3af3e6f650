/*
 * Builds tweens that change an object's transform, alpha or colour through getter and setter
 * lambdas. A single animation first puts the object into its starting state where it needs one,
 * then hands the lambdas to Tweens, ties the result to a key and a life token, and lets Finish
 * attach the callback. The combined animations reuse these single ones inside a Sequence. No state
 * is kept here: pausing finds running tweens again through their keys alone, so the builders and
 * ForEachKey have to agree on them.
 */
#include "cross_promotion/animation/TweenerController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace CrossPromotion::Animation {

using engine::Color;
using engine::Tween;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

namespace {

// Keyed by the transform, alive as long as its object.
Tween OnTransform(Tween tween, engine::Transform& target) {
    // The lambdas in this file hold bare references or pointers, which would dangle once the
    // object is gone; the life token is what ends the tween in time.
    return tween.SetTarget(&target, target.gameObject().lifeToken());
}

// The key is the component's own address and the token is the component's, not its object's,
// because the lambdas write to the component.
Tween OnComponent(Tween tween, const engine::Component& component) {
    return tween.SetTarget(&component, component.lifeToken());
}

// Last step of the public makers. An empty callback is not registered, and an empty tween is
// passed through unchanged, in which case the callback is dropped without being run.
Tween Finish(Tween tween, TweenerController::Action onComplete) {
    if (onComplete && tween) {
        tween.OnComplete(std::move(onComplete));
    }
    return tween;
}

// Capturing the reference parameter binds the lambdas to the transform itself, not to this
// function's frame, so they stay usable after the return. Only the end value is given; the start
// comes from the getter.
Tween LocalScaleTo(engine::Transform& target, Vector3 end, float duration) {
    return OnTransform(Tweens::To([&target] { return target.localScale(); },
                                  [&target](Vector3 v) { target.setLocalScale(v); }, end, duration),
                       target);
}

Tween GroupAlphaTo(engine::CanvasGroup& group, float end, float duration) {
    return OnComponent(Tweens::To([&group] { return group.alpha(); },
                                  [&group](float a) { group.setAlpha(a); }, end, duration),
                       group);
}

// The lambdas carry the whole colour while only an end alpha is given, as the image's transparency
// is part of its colour. The canvas group above has an alpha of its own and needs no such detour.
Tween ImageAlphaTo(engine::Image& image, float end, float duration) {
    return OnComponent(Tweens::ToAlpha([&image] { return image.color(); },
                                       [&image](Color c) { image.setColor(c); }, end, duration),
                       image);
}

Tween RendererAlphaTo(engine::SpriteRenderer& renderer, float end, float duration) {
    return OnComponent(
        Tweens::ToAlpha([&renderer] { return renderer.color(); },
                        [&renderer](Color c) { renderer.setColor(c); }, end, duration),
        renderer);
}

// Position in the table equals the enum value, for example index 5 is "Back" and EaseType::Back is
// 5. A new easing must be added at the same place in both, and in ToEase.
constexpr std::array<std::string_view, 14> kEaseNames = {
    "Linear", "EaseInOut", "EaseIn", "EaseOut", "Bounce", "Back", "Elastic",
    "Quad",   "Cubic",     "Quart",  "Quint",   "Sine",   "Expo", "Circ"};
// Ordered by enum value as well: Left is 0 and Down is 3.
constexpr std::array<std::string_view, 4> kDirectionNames = {"Left", "Right", "Up", "Down"};

}  // namespace

// The argument's value is ignored; its type alone picks the overload. The span points at a
// constant table, so it never expires.
std::span<const std::string_view> EnumNames(TweenerController::EaseType) {
    return kEaseNames;
}

std::span<const std::string_view> EnumNames(TweenerController::AnimationDirection) {
    return kDirectionNames;
}

// Names without a direction are mapped to one fixed variant: Bounce, Back and Elastic take the Out
// form, so their swing comes at the end of the move, while Cubic to Circ take the InOut form.
engine::Ease TweenerController::ToEase(EaseType ease) {
    switch (ease) {
        case EaseType::Linear:
            return engine::Ease::Linear;
        case EaseType::EaseIn:
            return engine::Ease::InQuad;
        case EaseType::EaseOut:
            return engine::Ease::OutQuad;
        case EaseType::Bounce:
            return engine::Ease::OutBounce;
        case EaseType::Back:
            return engine::Ease::OutBack;
        case EaseType::Elastic:
            return engine::Ease::OutElastic;
        case EaseType::Cubic:
            return engine::Ease::InOutCubic;
        case EaseType::Quart:
            return engine::Ease::InOutQuart;
        case EaseType::Quint:
            return engine::Ease::InOutQuint;
        case EaseType::Sine:
            return engine::Ease::InOutSine;
        case EaseType::Expo:
            return engine::Ease::InOutExpo;
        case EaseType::Circ:
            return engine::Ease::InOutCirc;
        // EaseInOut and Quad are two names for the same curve, and they share it with unknown
        // values.
        case EaseType::EaseInOut:
        case EaseType::Quad:
        default:
            return engine::Ease::InOutQuad;
    }
}

// For an entrance this is the side the object comes from, for an exit the side it leaves towards.
// Y grows upwards, so Down is negative.
Vector3 TweenerController::DirectionVector(AnimationDirection direction) {
    switch (direction) {
        case AnimationDirection::Left:
            return {-1.0f, 0.0f, 0.0f};
        case AnimationDirection::Right:
            return {1.0f, 0.0f, 0.0f};
        case AnimationDirection::Up:
            return {0.0f, 1.0f, 0.0f};
        case AnimationDirection::Down:
            return {0.0f, -1.0f, 0.0f};
        default:
            return {};
    }
}

// The larger side serves both axes: on a 1080 by 1920 canvas a move to the left is also 1920 long.
// The result is in canvas units when a canvas is found and in screen pixels otherwise.
float TweenerController::AutomaticDistance(const engine::Transform& target) {
    if (const engine::Canvas* canvas = target.gameObject().GetComponentInParent<engine::Canvas>()) {
        const engine::Rect rect = canvas->rectTransform().rect();
        return std::max(rect.width, rect.height);
    }
    return static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
}

// ---- scale ----

Tween TweenerController::ScaleTo(engine::Transform& target, Vector3 toScale, float duration,
                                 EaseType ease, Action onComplete) {
    return Finish(LocalScaleTo(target, toScale, duration).SetEase(ToEase(ease)),
                  std::move(onComplete));
}

Tween TweenerController::ScaleIn(engine::Transform& target, float duration, EaseType ease,
                                 Action onComplete) {
    // The scale must be read before it is zeroed, since it becomes the end value. The object
    // shrinks to nothing at once, before the tween takes its first step.
    const Vector3 scale = target.localScale();
    target.setLocalScale(Vector3::zero());
    return ScaleTo(target, scale, duration, ease, std::move(onComplete));
}

// The target is left at zero scale; nothing here brings the former scale back.
Tween TweenerController::ScaleOut(engine::Transform& target, float duration, EaseType ease,
                                  Action onComplete) {
    return ScaleTo(target, Vector3::zero(), duration, ease, std::move(onComplete));
}

// The punch is an offset from the current scale, not an end value. No easing is set, because
// vibrato and elasticity shape the motion.
Tween TweenerController::ScalePunch(engine::Transform& target, Vector3 punch, float duration,
                                    int vibrato, float elasticity, Action onComplete) {
    Tween tween = OnTransform(Tweens::Punch([&target] { return target.localScale(); },
                                            [&target](Vector3 v) { target.setLocalScale(v); },
                                            punch, duration, vibrato, elasticity),
                              target);
    return Finish(std::move(tween), std::move(onComplete));
}

// ---- alpha ----

void TweenerController::SetAlpha(engine::GameObject& object, float alpha) {
    // The order of the branches must match FadeTo, or the starting alpha would go to one component
    // and the tween to another. An object with none of the three is left untouched.
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) {
        group->setAlpha(alpha);
    } else if (auto* image = object.GetComponent<engine::Image>()) {
        // The colour is copied, changed and written back so that red, green and blue survive.
        Color c = image->color();
        c.a = alpha;
        image->setColor(c);
    } else if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) {
        Color c = renderer->color();
        c.a = alpha;
        renderer->setColor(c);
    }
}

Tween TweenerController::FadeTo(engine::GameObject& object, float fromAlpha, float toAlpha,
                                float duration, EaseType ease, Action onComplete) {
    // Applied at once, so the object jumps to fromAlpha even if the tween starts later, for
    // instance inside a sequence.
    SetAlpha(object, fromAlpha);
    Tween tween;
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) {
        tween = GroupAlphaTo(*group, toAlpha, duration);
    } else if (auto* image = object.GetComponent<engine::Image>()) {
        tween = ImageAlphaTo(*image, toAlpha, duration);
    } else if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) {
        tween = RendererAlphaTo(*renderer, toAlpha, duration);
    } else {
        // Nothing to fade was found, so SetAlpha above had no effect. A canvas group is added to
        // carry the alpha, and it must get fromAlpha itself before the tween reads it. It stays on
        // the object afterwards, and later fades will use it.
        auto* added = object.AddComponent<engine::CanvasGroup>();
        added->setAlpha(fromAlpha);
        tween = GroupAlphaTo(*added, toAlpha, duration);
    }
    return Finish(tween.SetEase(ToEase(ease)), std::move(onComplete));
}

Tween TweenerController::FadeIn(engine::GameObject& object, float duration, EaseType ease,
                                Action onComplete) {
    // Runs from 0 whatever the current alpha is: an object at 0.5 first drops to 0.
    return FadeTo(object, 0.0f, 1.0f, duration, ease, std::move(onComplete));
}

Tween TweenerController::FadeOut(engine::GameObject& object, float duration, EaseType ease,
                                 Action onComplete) {
    // Likewise starts at full alpha, so a half-transparent object first jumps to 1.
    return FadeTo(object, 1.0f, 0.0f, duration, ease, std::move(onComplete));
}

// ---- position ----

Tween TweenerController::MoveTo(engine::Transform& target, Vector3 from, Vector3 to, float duration,
                                EaseType ease, Action onComplete) {
    // Must come before the offset below is taken and before the tween reads its start, as both use
    // the position set here.
    target.setLocalPosition(from);
    Tween tween;
    if (auto* rect = target.gameObject().GetComponent<engine::RectTransform>()) {
        // `to` is a local position; the rectangle moves by its anchored position, which differs
        // from the local one by the anchor reference point (zero for centred anchors).
        const Vector2 anchorOffset =
            Vector2{target.localPosition().x, target.localPosition().y} - rect->anchoredPosition();
        // With local x at 0 and anchored x at -100 the offset is 100, so a `to` of 300 gives an
        // anchored end of 200, which is local 300 again. The offset is taken once and holds as
        // long as the anchors and the parent's size do not change.
        const Vector2 end = Vector2{to.x, to.y} - anchorOffset;
        // Only x and y are animated here, so z stays at the value from `from`, whereas the branch
        // below also moves z.
        tween = Tweens::To([rect] { return rect->anchoredPosition(); },
                           [rect](Vector2 p) { rect->setAnchoredPosition(p); }, end, duration)
                    .SetTarget(&target, rect->lifeToken());
    } else {
        tween = OnTransform(
            Tweens::To([&target] { return target.localPosition(); },
                       [&target](Vector3 p) { target.setLocalPosition(p); }, to, duration),
            target);
    }
    return Finish(tween.SetEase(ToEase(ease)), std::move(onComplete));
}

Tween TweenerController::MoveInFrom(engine::Transform& target, AnimationDirection direction,
                                    float distance, float duration, EaseType ease,
                                    Action onComplete) {
    // Read before MoveTo displaces the object, because the present place is where the entrance
    // ends.
    const Vector3 here = target.localPosition();
    const float d = distance == 0.0f ? AutomaticDistance(target) : distance;
    // Coming from the left with the object at x 100 and a distance of 1920, the start is 100 -
    // 1920 = -1820 and the end is 100. A negative distance is used as given and swaps the side.
    const Vector3 start = here + DirectionVector(direction) * d;
    return MoveTo(target, start, here, duration, ease, std::move(onComplete));
}

Tween TweenerController::MoveOutTo(engine::Transform& target, AnimationDirection direction,
                                   float distance, float duration, EaseType ease,
                                   Action onComplete) {
    // The mirror of MoveInFrom: the move begins at the present place, so nothing jumps when it is
    // made. The object stays at the far end afterwards.
    const Vector3 here = target.localPosition();
    const float d = distance == 0.0f ? AutomaticDistance(target) : distance;
    const Vector3 end = here + DirectionVector(direction) * d;
    return MoveTo(target, here, end, duration, ease, std::move(onComplete));
}

// Works on the local position for rectangles too, since the punch is an offset and needs no
// conversion to anchored coordinates.
Tween TweenerController::MovePunch(engine::Transform& target, Vector3 punch, float duration,
                                   int vibrato, float elasticity, Action onComplete) {
    Tween tween = OnTransform(Tweens::Punch([&target] { return target.localPosition(); },
                                            [&target](Vector3 p) { target.setLocalPosition(p); },
                                            punch, duration, vibrato, elasticity),
                              target);
    return Finish(std::move(tween), std::move(onComplete));
}

// ---- rotation ----

Tween TweenerController::RotateTo(engine::Transform& target, Vector3 toRotation, float duration,
                                  EaseType ease, Action onComplete) {
    // The angles name an orientation to reach, hence RotateMode::Fast; whole turns need the
    // FastBeyond360 mode that RotateSelf uses.
    Tween tween = OnTransform(
        Tweens::ToRotation([&target] { return target.localRotation(); },
                           [&target](engine::Quaternion q) { target.setLocalRotation(q); },
                           toRotation, duration, engine::RotateMode::Fast),
        target);
    return Finish(tween.SetEase(ToEase(ease)), std::move(onComplete));
}

// The punch is given as angles about the three axes, although the lambdas read and write
// quaternions.
Tween TweenerController::RotatePunch(engine::Transform& target, Vector3 punch, float duration,
                                     int vibrato, float elasticity, Action onComplete) {
    Tween tween = OnTransform(
        Tweens::PunchRotation([&target] { return target.localRotation(); },
                              [&target](engine::Quaternion q) { target.setLocalRotation(q); },
                              punch, duration, vibrato, elasticity),
        target);
    return Finish(std::move(tween), std::move(onComplete));
}

// ---- colour ----

Tween TweenerController::ColorTo(engine::GameObject& object, Color toColor, float duration,
                                 EaseType ease, Action onComplete) {
    // The end colour includes alpha, so this also changes transparency. A canvas group is not
    // considered, as it has no colour.
    Tween tween;
    if (auto* image = object.GetComponent<engine::Image>()) {
        tween = OnComponent(Tweens::To([image] { return image->color(); },
                                       [image](Color c) { image->setColor(c); }, toColor, duration),
                            *image);
    } else if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) {
        tween = OnComponent(
            Tweens::To([renderer] { return renderer->color(); },
                       [renderer](Color c) { renderer->setColor(c); }, toColor, duration),
            *renderer);
    } else {
        // The caller gets an empty tween and onComplete is never run, so follow-up work must not
        // depend on the callback alone.
        engine::Debug::LogWarning("No Image or SpriteRenderer found on " + object.name());
        return {};
    }
    return Finish(tween.SetEase(ToEase(ease)), std::move(onComplete));
}

// ---- combined ----

Tween TweenerController::AnimateIn(engine::GameObject& object, AnimationDirection direction,
                                   float duration, Action onComplete) {
    engine::Transform& target = object.transform();
    // Saved before zeroing, because ScaleTo needs it as the end value. Scale and alpha are cleared
    // here and MoveInFrom displaces the object while the sequence is being built, so it is hidden
    // from the moment of the call.
    const Vector3 scale = target.localScale();
    target.setLocalScale(Vector3::zero());
    SetAlpha(object, 0.0f);
    engine::Sequence sequence = Tweens::NewSequence();
    // Append opens the sequence and both Joins run beside it, so the whole takes `duration` and
    // not three times that. The distance of 0 asks for the automatic one.
    sequence.Append(ScaleTo(target, scale, duration, EaseType::Back))
        .Join(FadeTo(object, 0.0f, 1.0f, duration, EaseType::EaseOut))
        .Join(MoveInFrom(target, direction, 0.0f, duration, EaseType::EaseOut));
    return Finish(sequence, std::move(onComplete));
}

Tween TweenerController::AnimateOut(engine::GameObject& object, AnimationDirection direction,
                                    float duration, Action onComplete) {
    // Afterwards the object is still active but at zero scale, transparent and displaced. Before a
    // new AnimateIn the caller must restore scale and position, since that takes the values it
    // finds as its end state.
    engine::Transform& target = object.transform();
    engine::Sequence sequence = Tweens::NewSequence();
    sequence.Append(ScaleOut(target, duration, EaseType::EaseIn))
        .Join(FadeTo(object, 1.0f, 0.0f, duration, EaseType::EaseIn))
        .Join(MoveOutTo(target, direction, 0.0f, duration, EaseType::EaseIn));
    return Finish(sequence, std::move(onComplete));
}

Tween TweenerController::BounceIn(engine::GameObject& object, float duration, Action onComplete) {
    engine::Transform& target = object.transform();
    const Vector3 scale = target.localScale();
    target.setLocalScale(Vector3::zero());
    engine::Sequence sequence = Tweens::NewSequence();
    // The two parts share the duration 60 to 40: with 1 s the object grows for 0.6 s and shakes
    // for 0.4 s. The parts get no callback of their own; it belongs to the sequence and runs once
    // at the end.
    sequence.Append(ScaleTo(target, scale, duration * 0.6f, EaseType::Back))
        .Append(ScalePunch(target, Vector3{0.1f, 0.1f, 0.1f}, duration * 0.4f, 10, 1.0f));
    return Finish(sequence, std::move(onComplete));
}

// ---- control ----

namespace {

// Calls f with each address that the builders above may have passed to SetTarget. A component type
// animated in future must be added here too, or its tweens cannot be paused. Absent components are
// skipped, while the transform is always present.
template <class F>
void ForEachKey(engine::GameObject& object, F&& f) {
    f(static_cast<const void*>(&object.transform()));
    if (const auto* group = object.GetComponent<engine::CanvasGroup>()) {
        f(static_cast<const void*>(group));
    }
    if (const auto* image = object.GetComponent<engine::Image>()) {
        f(static_cast<const void*>(image));
    }
    if (const auto* renderer = object.GetComponent<engine::SpriteRenderer>()) {
        f(static_cast<const void*>(renderer));
    }
}

}  // namespace

// Works by key and needs no tween handle, so it also reaches tweens on the same object that other
// callers made.
void TweenerController::PauseTweens(engine::GameObject& object) {
    ForEachKey(object, [](const void* key) { Tweens::Pause(key); });
}

// Visits the same keys as PauseTweens, so whatever that paused is found again, provided the
// components are still on the object.
void TweenerController::PlayTweens(engine::GameObject& object) {
    ForEachKey(object, [](const void* key) { Tweens::Play(key); });
}

}  // namespace CrossPromotion::Animation
