#pragma once
// How scene documents write the animation kit's settings: its enumerations by name
// ("EaseOut", "MoveInFromLeft", "OnEnabled") or by number, like the engine's own. Included by
// every file that reads such a field.
#include "cross_promotion/animation/TweenerController.h"
#include "cross_promotion/animation/TweenerInspector.h"
#include "platform/tween/TweenFieldCodecs.h"
#include "platform/ui/UIFieldCodecs.h"

template <>
struct engine::FieldCodec<CrossPromotion::Animation::TweenerController::EaseType>
    : engine::NamedEnumCodec<CrossPromotion::Animation::TweenerController::EaseType> {};
template <>
struct engine::FieldCodec<CrossPromotion::Animation::TweenerController::AnimationDirection>
    : engine::NamedEnumCodec<CrossPromotion::Animation::TweenerController::AnimationDirection> {};
template <>
struct engine::FieldCodec<CrossPromotion::Animation::TweenerInspector::AnimationType>
    : engine::NamedEnumCodec<CrossPromotion::Animation::TweenerInspector::AnimationType> {};
template <>
struct engine::FieldCodec<CrossPromotion::Animation::TweenerInspector::AutoPlayMode>
    : engine::NamedEnumCodec<CrossPromotion::Animation::TweenerInspector::AutoPlayMode> {};
template <>
struct engine::FieldCodec<CrossPromotion::Animation::TweenerInspector::StepPlayMode>
    : engine::NamedEnumCodec<CrossPromotion::Animation::TweenerInspector::StepPlayMode> {};
