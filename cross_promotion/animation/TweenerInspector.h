/*
 * Declares a component whose public fields hold editor settings and whose private part builds
 * tweens from them. The component's own fields and a single AnimationStep both have a conversion
 * to the same Values record, so MakeTween takes one form of input whichever was chosen. The
 * running animation is held in two tween members, one of them for sequences, next to a separate
 * playing flag. The original scale, position, rotation, colour and alpha are kept apart from the
 * settings. The declarations after the class give the enums their name lists and let a step be
 * read from JSON.
 */
#pragma once
// An animation chosen and tuned in the editor, played at a chosen moment: one of the
// TweenerController animations, or a sequence of steps. It plays at most one animation at a
// time (playing again stops the running one) and stops when its object is disabled.
#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cross_promotion/animation/EditorRange.h"
#include "cross_promotion/animation/TweenerController.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace CrossPromotion::Animation {

class TweenerInspector : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.Animation.TweenerInspector";

    using EaseType = TweenerController::EaseType;
    using AnimationDirection = TweenerController::AnimationDirection;
    // The editor's limits of the tuning values.
    using Duration = EditorRange<float, 0.1f, 5.0f>;
    using Delay = EditorRange<float, 0.0f, 3.0f>;
    using PunchStrength = EditorRange<float, 0.1f, 2.0f>;
    using Alpha = EditorRange<float, 0.0f, 1.0f>;
    using LoopCount = EditorRange<int, -1, INT_MAX>;

    // The numbers are written out so that an entry keeps its value when others are added or moved;
    // a new type should take a new number rather than shift these. EnumNames has an overload for
    // this enum that must be kept in step with it.
    enum class AnimationType : std::int32_t {
        ScaleIn = 0,
        ScaleOut = 1,
        ScaleTo = 2,
        ScalePunch = 3,
        FadeIn = 4,
        FadeOut = 5,
        FadeTo = 6,
        MoveInFromLeft = 7,
        MoveInFromRight = 8,
        MoveInFromUp = 9,
        MoveInFromDown = 10,
        MoveTo = 11,
        MovePunch = 12,
        RotateTo = 13,
        RotatePunch = 14,
        ColorTo = 15,
        AnimateIn = 16,
        AnimateOut = 17,
        BounceIn = 18,
    };

    enum class AutoPlayMode : std::int32_t { None = 0, OnStart = 1, OnEnabled = 2, OnCreated = 3 };
    enum class StepPlayMode : std::int32_t { Append = 0, Join = 1, Insert = 2 };

    // A step is self-contained: it has its own targets, ease and duration, and a new one is a
    // half-second ScaleIn that is appended. Looping has no field here, so it can be set for the
    // component only.
    struct AnimationStep {
        std::string stepName = "步骤";
        AnimationType animationType = AnimationType::ScaleIn;
        StepPlayMode playMode = StepPlayMode::Append;
        Duration duration = 0.5f;
        Delay delay = 0.0f;  // used by Insert only
        EaseType easeType = EaseType::EaseInOut;
        // Starts at one because a scale of zero would make the object vanish.
        engine::Vector3 targetScale = engine::Vector3::one();
        engine::Vector3 targetPosition;
        engine::Vector3 targetRotation;
        Alpha targetAlpha = 1.0f;
        engine::Color targetColor = engine::Color::white();
        AnimationDirection moveDirection = AnimationDirection::Down;
        float moveDistance = 0.0f;  // 0: automatic
        PunchStrength punchStrength = 0.3f;
    };

    // Editor settings.
    bool useSequence = false;
    // The tuning fields from here on largely mirror AnimationStep. A new one that should work for
    // both kinds of animation has to be added to both, to Values, and to OwnValues and StepValues.
    AnimationType animationType = AnimationType::ScaleIn;
    AutoPlayMode autoPlayMode = AutoPlayMode::OnEnabled;
    Duration duration = 0.5f;
    Delay delay = 0.0f;
    EaseType easeType = EaseType::EaseInOut;
    std::vector<AnimationStep> animationSteps;
    bool loop = false;
    LoopCount loopCount = -1;  // -1: endless
    engine::LoopType loopType = engine::LoopType::Restart;
    engine::Vector3 targetScale = engine::Vector3::one();
    PunchStrength punchStrength = 0.3f;
    AnimationDirection moveDirection = AnimationDirection::Down;
    float moveDistance = 0.0f;  // 0: automatic
    engine::Vector3 targetPosition;
    // Neither AnimationStep nor Values carries this flag, so it cannot differ from step to step.
    bool considerRectTransformAnchors = true;
    Alpha targetAlpha = 1.0f;
    engine::Color targetColor = engine::Color::white();
    engine::Vector3 targetRotation;

    void PlayAnimation();
    // Kills the running animation without completing it.
    void StopAnimation();
    void ResetToOriginal();
    // Pauses the object's own tweens; a step sequence has no target and keeps running.
    void PauseAnimation();
    void ResumeAnimation();

    void AddAnimationStep(AnimationType type, float duration);
    void RemoveAnimationStep(int index);
    void ClearAnimationSteps();

    // Reports the stored flag, not the state of the tweens, so code that starts, ends or kills a
    // tween must keep isPlaying_ in step.
    bool isPlaying() const { return isPlaying_; }
    // Returns a reference to the member: it stays valid only as long as the component and shows a
    // later tween once that is assigned.
    const engine::Tween& currentTween() const { return currentTween_; }
    const engine::Tween& currentSequence() const { return currentSequence_; }
    // Until original values have been stored, these getters give the member defaults, such as
    // scale one, white and alpha 1.
    engine::Vector3 originalScale() const { return originalScale_; }
    engine::Vector3 originalPosition() const { return originalPosition_; }
    engine::Vector3 originalRotation() const { return originalRotation_; }
    engine::Color originalColor() const { return originalColor_; }
    float originalAlpha() const { return originalAlpha_; }

    static std::string_view AnimationTypeName(AnimationType type);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The values a tween is made from: the component's own, or one step's.
    struct Values {
        // The scalar members have no initialisers, so OwnValues and StepValues must set each one;
        // a forgotten duration would be zero or indeterminate, not the 0.5 the settings start
        // with. The delay is not included and has to be applied apart from these values.
        AnimationType type;
        float duration;
        EaseType ease;
        engine::Vector3 targetScale;
        engine::Vector3 targetPosition;
        engine::Vector3 targetRotation;
        float targetAlpha;
        engine::Color targetColor;
        AnimationDirection moveDirection;
        float moveDistance;
        float punchStrength;
    };
    // A plain tween and a sequence are both held as engine::Tween, so the flag carries the
    // difference that the type cannot show.
    struct Made {
        engine::Tween tween;
        bool isSequence = false;
    };

    Values OwnValues() const;
    // Static, so a step's values cannot fall back on the settings of the component.
    static Values StepValues(const AnimationStep& step);
    Made MakeTween(const Values& v);
    // The direction is passed beside v.moveDirection so that a caller can give a fixed one, as
    // types such as MoveInFromLeft need, without changing v.
    engine::Tween MoveIn(const Values& v, AnimationDirection direction);
    engine::Tween MoveToTarget(const Values& v);
    float CanvasLargerSide() const;
    void TakeOriginalValues();

    bool isPlaying_ = false;
    engine::Vector3 originalScale_ = engine::Vector3::one();
    engine::Vector3 originalPosition_;
    engine::Vector3 originalRotation_;
    engine::Color originalColor_ = engine::Color::white();
    float originalAlpha_ = 1.0f;
    engine::Tween currentTween_;
    engine::Tween currentSequence_;
    // Handles do not own their component; get() gives null once its object is gone, so test the
    // result before use.
    engine::Handle<engine::RectTransform> rectTransform_;
    engine::Handle<engine::Canvas> parentCanvas_;
};

// The unnamed parameter only selects the overload. These stand in the enum's own namespace so that
// argument-dependent lookup finds them from generic code.
std::span<const std::string_view> EnumNames(TweenerInspector::AnimationType);
std::span<const std::string_view> EnumNames(TweenerInspector::AutoPlayMode);
std::span<const std::string_view> EnumNames(TweenerInspector::StepPlayMode);

}  // namespace CrossPromotion::Animation

// The specialisation must be declared before anything uses the codec for a step, which is why it
// stands in this header.
template <>
struct engine::FieldCodec<CrossPromotion::Animation::TweenerInspector::AnimationStep> {
    static void Read(const nlohmann::json& j,
                     CrossPromotion::Animation::TweenerInspector::AnimationStep& out,
                     LoadContext& ctx);
};
