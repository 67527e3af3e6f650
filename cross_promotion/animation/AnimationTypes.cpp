/*
 * Binds the two animation components to the engine's type registry, each under its own type name.
 * For TweenerInspector it also pairs a field name with each member that can be edited, so a value
 * stored under that name reaches the member. The call only fills the registry singleton; it
 * creates no component and starts no animation.
 */
#include "cross_promotion/animation/AnimationTypes.h"

#include "cross_promotion/animation/AnimationFieldCodecs.h"
#include "cross_promotion/animation/RotateSelf.h"
#include "cross_promotion/animation/TweenerInspector.h"
#include "platform/engine/TypeRegistry.h"

void RegisterCrossPromotionAnimationTypes() {
    using CrossPromotion::Animation::TweenerInspector;
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // The strings are the names under which values are stored, so renaming a member is harmless
    // but renaming a string cuts off existing data.
    registry.Component<TweenerInspector>(std::string(TweenerInspector::kTypeName))
        .Field("useSequence", &TweenerInspector::useSequence)
        .Field("animationType", &TweenerInspector::animationType)
        .Field("autoPlayMode", &TweenerInspector::autoPlayMode)
        .Field("duration", &TweenerInspector::duration)
        .Field("delay", &TweenerInspector::delay)
        .Field("easeType", &TweenerInspector::easeType)
        .Field("animationSteps", &TweenerInspector::animationSteps)
        .Field("loop", &TweenerInspector::loop)
        .Field("loopCount", &TweenerInspector::loopCount)
        .Field("loopType", &TweenerInspector::loopType)
        .Field("targetScale", &TweenerInspector::targetScale)
        .Field("punchStrength", &TweenerInspector::punchStrength)
        .Field("moveDirection", &TweenerInspector::moveDirection)
        .Field("moveDistance", &TweenerInspector::moveDistance)
        .Field("targetPosition", &TweenerInspector::targetPosition)
        .Field("considerRectTransformAnchors", &TweenerInspector::considerRectTransformAnchors)
        .Field("targetAlpha", &TweenerInspector::targetAlpha)
        .Field("targetColor", &TweenerInspector::targetColor)
        .Field("targetRotation", &TweenerInspector::targetRotation);
    // No fields follow, because the turn time is a compile-time constant.
    registry.Component<CrossPromotion::Utils::RotateSelf>(
        std::string(CrossPromotion::Utils::RotateSelf::kTypeName));
}
