/*
 * Plays the animation configured on a component, either a single one or a list of steps joined
 * into a sequence. PlayAnimation stops what is running, turns the component's own fields or each
 * step into a common Values record, and lets MakeTween choose the TweenerController call or one of
 * the two rectangle moves here. The resulting handle is kept so that StopAnimation can kill it.
 * Awake has to run first, because it caches the rectangle and canvas and records the original
 * values that FadeTo and ResetToOriginal rely on.
 */
#include "cross_promotion/animation/TweenerInspector.h"

#include <algorithm>
#include <array>
#include <utility>

#include "cross_promotion/animation/AnimationFieldCodecs.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace CrossPromotion::Animation {

using engine::Tween;
using engine::Vector2;
using engine::Vector3;

namespace {

// AnimationTypeName indexes this table with the enum value, so the order must follow the enum.
constexpr std::array<std::string_view, 19> kAnimationTypeNames = {
    "ScaleIn",        "ScaleOut",  "ScaleTo",        "ScalePunch",      "FadeIn",
    "FadeOut",        "FadeTo",    "MoveInFromLeft", "MoveInFromRight", "MoveInFromUp",
    "MoveInFromDown", "MoveTo",    "MovePunch",      "RotateTo",        "RotatePunch",
    "ColorTo",        "AnimateIn", "AnimateOut",     "BounceIn"};
constexpr std::array<std::string_view, 4> kAutoPlayNames = {"None", "OnStart", "OnEnabled",
                                                            "OnCreated"};
constexpr std::array<std::string_view, 3> kStepPlayNames = {"Append", "Join", "Insert"};

constexpr const char* kSequenceName = "序列动画";

// An absent key leaves `out` as it was, which is how defaults survive. A key that is present
// always goes to the codec, even if its value is null.
template <class T>
void ReadIf(const nlohmann::json& j, const char* key, T& out, engine::LoadContext& ctx) {
    if (j.contains(key)) {
        engine::FieldCodec<T>::Read(j.at(key), out, ctx);
    }
}

}  // namespace

std::span<const std::string_view> EnumNames(TweenerInspector::AnimationType) {
    return kAnimationTypeNames;
}
std::span<const std::string_view> EnumNames(TweenerInspector::AutoPlayMode) {
    return kAutoPlayNames;
}
std::span<const std::string_view> EnumNames(TweenerInspector::StepPlayMode) {
    return kStepPlayNames;
}

std::string_view TweenerInspector::AnimationTypeName(AnimationType type) {
    // A negative value turns into a huge index in the unsigned cast, so one comparison catches
    // both ends of the range.
    const auto index = static_cast<std::size_t>(type);
    return index < kAnimationTypeNames.size() ? kAnimationTypeNames[index] : "Unknown";
}

// ---- life cycle ----

void TweenerInspector::Awake() {
    rectTransform_ = GetComponent<engine::RectTransform>();
    parentCanvas_ = GetComponentInParent<engine::Canvas>();
    // Must come before any playing: ScaleIn, for example, sets the scale to zero as soon as it is
    // made, and that zero would then be recorded as the original.
    TakeOriginalValues();
    if (autoPlayMode == AutoPlayMode::OnCreated) {
        PlayAnimation();
    }
}

void TweenerInspector::Start() {
    if (autoPlayMode == AutoPlayMode::OnStart) {
        PlayAnimation();
    }
}

void TweenerInspector::OnEnable() {
    if (autoPlayMode == AutoPlayMode::OnEnabled) {
        PlayAnimation();
    }
}

// A disabled object keeps no running animation. Enabling it again starts one only in the OnEnabled
// mode.
void TweenerInspector::OnDisable() {
    StopAnimation();
}

// Alpha and colour keep their initial values if the object has none of the three components.
void TweenerInspector::TakeOriginalValues() {
    const engine::Transform& own = transform();
    originalScale_ = own.localScale();
    originalPosition_ = own.localPosition();
    originalRotation_ = own.localEulerAngles();
    if (const auto* group = GetComponent<engine::CanvasGroup>()) {
        originalAlpha_ = group->alpha();
    }
    if (const auto* image = GetComponent<engine::Image>()) {
        originalColor_ = image->color();
        originalAlpha_ = image->color().a;
    }
    if (const auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        originalColor_ = renderer->color();
        originalAlpha_ = renderer->color().a;
    }
}

// ---- playing ----

void TweenerInspector::PlayAnimation() {
    // Two tweens must not write the same property at once, so a repeated call restarts the
    // animation instead of adding to it.
    StopAnimation();
    Made made;
    // With the sequence option on but no steps, the component's own fields are played instead.
    if (useSequence && !animationSteps.empty()) {
        engine::Sequence sequence = engine::Tweens::NewSequence();
        for (const AnimationStep& step : animationSteps) {
            // All steps are made here, before the sequence runs, so starting values that a maker
            // applies at once take effect now and not when the step's turn comes.
            const Made part = MakeTween(StepValues(step));
            // A step may yield nothing, such as ColorTo on an object without image or renderer; it
            // is left out and the others still play.
            if (!part.tween) {
                continue;
            }
            switch (step.playMode) {
                case StepPlayMode::Join:
                    sequence.Join(part.tween);
                    break;
                case StepPlayMode::Insert:
                    // Only Insert uses the step's delay, as the position in the sequence; Append
                    // and Join ignore it.
                    sequence.Insert(step.delay, part.tween);
                    break;
                case StepPlayMode::Append:
                default:
                    sequence.Append(part.tween);
                    break;
            }
        }
        made = {sequence, true};
    } else {
        made = MakeTween(OwnValues());
    }
    // Nothing could be made. The previous animation has already been stopped, and isPlaying_ stays
    // false.
    if (!made.tween) {
        return;
    }
    const std::string name =
        useSequence ? std::string(kSequenceName) : std::string(AnimationTypeName(animationType));
    Tween& tween = made.tween;
    // Delays the whole animation, not single steps. Starting values are already applied, so a
    // ScaleIn waits out the delay at zero scale.
    if (delay > 0.0f) {
        tween.SetDelay(delay);
    }
    if (loop) {
        tween.SetLoops(loopCount, loopType);
    }
    // The callback may run after this component is gone, so it holds a handle that can be tested
    // and not `this`. The name is captured by value, as animationType may change while the tween
    // runs.
    const engine::Handle<TweenerInspector> self(this);
    tween.OnStart([name] { engine::Debug::Log("动画开始: " + name); });
    tween.OnComplete([self, name] {
        if (TweenerInspector* inspector = self.get()) {
            inspector->isPlaying_ = false;
        }
        engine::Debug::Log("动画完成: " + name);
    });
    // AnimateIn, AnimateOut and BounceIn give a sequence even when no steps are used, so the
    // result decides here and not useSequence.
    if (made.isSequence) {
        currentSequence_ = tween;
    } else {
        currentTween_ = tween;
    }
    isPlaying_ = true;
}

// At most one of the two handles is set, and on the first play neither is, so both are killed
// without asking which is in use. The object's values are not put back; that is left to
// ResetToOriginal.
void TweenerInspector::StopAnimation() {
    currentTween_.Kill();
    currentSequence_.Kill();
    currentTween_ = {};
    currentSequence_ = {};
    isPlaying_ = false;
}

void TweenerInspector::ResetToOriginal() {
    // A tween still running would overwrite the restored values on its next update.
    StopAnimation();
    engine::Transform& own = transform();
    own.setLocalScale(originalScale_);
    own.setLocalPosition(originalPosition_);
    own.setLocalEulerAngles(originalRotation_);
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->setAlpha(originalAlpha_);
    }
    if (auto* image = GetComponent<engine::Image>()) {
        image->setColor(originalColor_);
    }
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) {
        renderer->setColor(originalColor_);
    }
}

// Acts on the object's keyed tweens, not on the stored handles, and leaves isPlaying_ as it is:
// paused still counts as playing.
void TweenerInspector::PauseAnimation() {
    TweenerController::PauseTweens(gameObject());
}

void TweenerInspector::ResumeAnimation() {
    TweenerController::PlayTweens(gameObject());
}

// ---- steps ----

void TweenerInspector::AddAnimationStep(AnimationType type, float stepDuration) {
    AnimationStep step;
    step.animationType = type;
    step.duration = stepDuration;
    // Numbered from the current count, so the first step gets 1. The name is only a label; playing
    // does not read it.
    step.stepName = "步骤 " + std::to_string(animationSteps.size() + 1);
    animationSteps.push_back(std::move(step));
}

void TweenerInspector::RemoveAnimationStep(int index) {
    // An index outside the list is ignored. Removing a step moves the later ones down by one, so
    // indices held by a caller change.
    if (index < 0 || index >= static_cast<int>(animationSteps.size())) {
        return;
    }
    animationSteps.erase(animationSteps.begin() + index);
}

// Affects the next play only, since a running sequence was built from the steps beforehand.
void TweenerInspector::ClearAnimationSteps() {
    animationSteps.clear();
}

// ---- making tweens ----

TweenerInspector::Values TweenerInspector::OwnValues() const {
    // Filled by position, so the order must match the members of Values. Scale, position and
    // rotation targets have the same type, and swapping them would still compile.
    return {animationType, duration,    easeType,      targetScale,  targetPosition, targetRotation,
            targetAlpha,   targetColor, moveDirection, moveDistance, punchStrength};
}

// Gives a step the same shape as OwnValues, so MakeTween need not know where its values come from.
// Delay and play mode are left out because PlayAnimation handles them.
TweenerInspector::Values TweenerInspector::StepValues(const AnimationStep& step) {
    return {step.animationType,  step.duration,       step.easeType,     step.targetScale,
            step.targetPosition, step.targetRotation, step.targetAlpha,  step.targetColor,
            step.moveDirection,  step.moveDistance,   step.punchStrength};
}

// Punches and the combined animations take no easing, so v.ease has no effect on them. The second
// value `true` marks results that are sequences.
TweenerInspector::Made TweenerInspector::MakeTween(const Values& v) {
    using C = TweenerController;
    engine::GameObject& object = gameObject();
    engine::Transform& own = transform();
    switch (v.type) {
        case AnimationType::ScaleIn:
            return {C::ScaleIn(own, v.duration, v.ease)};
        case AnimationType::ScaleOut:
            return {C::ScaleOut(own, v.duration, v.ease)};
        case AnimationType::ScaleTo:
            return {C::ScaleTo(own, v.targetScale, v.duration, v.ease)};
        case AnimationType::ScalePunch:
            return {C::ScalePunch(own, Vector3::one() * v.punchStrength, v.duration, 10, 1.0f)};
        case AnimationType::FadeIn:
            return {C::FadeIn(object, v.duration, v.ease)};
        case AnimationType::FadeOut:
            return {C::FadeOut(object, v.duration, v.ease)};
        case AnimationType::FadeTo:
            // Starts from the alpha recorded in Awake, not from the current one, so replaying
            // gives the same fade each time.
            return {C::FadeTo(object, originalAlpha_, v.targetAlpha, v.duration, v.ease)};
        case AnimationType::MoveInFromLeft:
            return {MoveIn(v, AnimationDirection::Left)};
        case AnimationType::MoveInFromRight:
            return {MoveIn(v, AnimationDirection::Right)};
        case AnimationType::MoveInFromUp:
            return {MoveIn(v, AnimationDirection::Up)};
        case AnimationType::MoveInFromDown:
            return {MoveIn(v, AnimationDirection::Down)};
        case AnimationType::MoveTo:
            return {MoveToTarget(v)};
        case AnimationType::MovePunch:
            // The strength is scaled to suit positions: 0.5 gives a shake of 25 units along x.
            return {C::MovePunch(own, Vector3{v.punchStrength * 50.0f, 0.0f, 0.0f}, v.duration, 10,
                                 1.0f)};
        case AnimationType::RotateTo:
            return {C::RotateTo(own, v.targetRotation, v.duration, v.ease)};
        case AnimationType::RotatePunch:
            // Scaled to degrees about z: 0.5 gives 15.
            return {C::RotatePunch(own, Vector3{0.0f, 0.0f, v.punchStrength * 30.0f}, v.duration,
                                   10, 1.0f)};
        case AnimationType::ColorTo:
            return {C::ColorTo(object, v.targetColor, v.duration, v.ease)};
        case AnimationType::AnimateIn:
            return {C::AnimateIn(object, v.moveDirection, v.duration), true};
        case AnimationType::AnimateOut:
            return {C::AnimateOut(object, v.moveDirection, v.duration), true};
        case AnimationType::BounceIn:
            return {C::BounceIn(object, v.duration), true};
        default:
            // An unknown type gives an empty tween, which PlayAnimation skips as a step or ends
            // on.
            return {};
    }
}

// Uses the canvas cached in Awake and falls back to the screen if there was none or it no longer
// exists.
float TweenerInspector::CanvasLargerSide() const {
    if (const engine::Canvas* canvas = parentCanvas_.get()) {
        const engine::Rect rect = canvas->rectTransform().rect();
        return std::max(rect.width, rect.height);
    }
    return static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
}

Tween TweenerInspector::MoveIn(const Values& v, AnimationDirection direction) {
    engine::RectTransform* rect = rectTransform_.get();
    // Without a rectangle, or with the option off, the general move is used; there only a distance
    // of exactly 0 is automatic, while below a negative one is too.
    if (!considerRectTransformAnchors || !rect) {
        return TweenerController::MoveInFrom(transform(), direction, v.moveDistance, v.duration,
                                             v.ease);
    }
    // The extra fifth carries the object past the edge: a 1920 by 1080 canvas gives 2304.
    const float distance = v.moveDistance <= 0.0f ? 1.2f * CanvasLargerSide() : v.moveDistance;
    const Vector2 end = rect->anchoredPosition();
    const Vector3 offset = TweenerController::DirectionVector(direction) * distance;
    // The end was read first, as this line displaces the rectangle at once. From the left with an
    // end of 0 and a distance of 2304 it starts at -2304.
    rect->setAnchoredPosition(end + Vector2{offset.x, offset.y});
    return engine::Tweens::To([rect] { return rect->anchoredPosition(); },
                              [rect](Vector2 p) { rect->setAnchoredPosition(p); }, end, v.duration)
        .SetTarget(&transform(), rect->lifeToken())
        .SetEase(TweenerController::ToEase(v.ease));
}

Tween TweenerInspector::MoveToTarget(const Values& v) {
    engine::RectTransform* rect = rectTransform_.get();
    if (!considerRectTransformAnchors || !rect) {
        // Passing the current position as the start avoids a jump; here the target is a local
        // position.
        return TweenerController::MoveTo(transform(), transform().localPosition(), v.targetPosition,
                                         v.duration, v.ease);
    }
    // The target is a world position: it lands where it shows on screen, in the parent's frame.
    Vector2 end{v.targetPosition.x, v.targetPosition.y};
    // Conversion needs both a parent rectangle and a canvas. If either is missing, or a conversion
    // fails, the target's plain x and y are used as the anchored end.
    const engine::RectTransform* parent = rect->parentRectTransform();
    if (parent && parentCanvas_) {
        const std::optional<Vector2> screen =
            engine::RectTransformUtility::WorldToScreenPoint(*rect, v.targetPosition);
        Vector2 local;
        if (screen && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                          *parent, *screen, local)) {
            end = local;
        }
    }
    // Keyed by the transform although the lambdas write the rectangle, so that PauseAnimation
    // finds this tween like any other move.
    return engine::Tweens::To([rect] { return rect->anchoredPosition(); },
                              [rect](Vector2 p) { rect->setAnchoredPosition(p); }, end, v.duration)
        .SetTarget(&transform(), rect->lifeToken())
        .SetEase(TweenerController::ToEase(v.ease));
}

}  // namespace CrossPromotion::Animation

void engine::FieldCodec<CrossPromotion::Animation::TweenerInspector::AnimationStep>::Read(
    const nlohmann::json& j, CrossPromotion::Animation::TweenerInspector::AnimationStep& out,
    LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an animation step {\"stepName\", \"animationType\", ...}");
    }
    using CrossPromotion::Animation::ReadIf;
    // Clears whatever the step held before, so keys missing from the JSON give the defaults of
    // AnimationStep and not leftovers.
    out = {};
    ReadIf(j, "stepName", out.stepName, ctx);
    ReadIf(j, "animationType", out.animationType, ctx);
    ReadIf(j, "playMode", out.playMode, ctx);
    ReadIf(j, "duration", out.duration, ctx);
    ReadIf(j, "delay", out.delay, ctx);
    ReadIf(j, "easeType", out.easeType, ctx);
    ReadIf(j, "targetScale", out.targetScale, ctx);
    ReadIf(j, "targetPosition", out.targetPosition, ctx);
    ReadIf(j, "targetRotation", out.targetRotation, ctx);
    ReadIf(j, "targetAlpha", out.targetAlpha, ctx);
    ReadIf(j, "targetColor", out.targetColor, ctx);
    ReadIf(j, "moveDirection", out.moveDirection, ctx);
    ReadIf(j, "moveDistance", out.moveDistance, ctx);
    ReadIf(j, "punchStrength", out.punchStrength, ctx);
}
