/*
 * Builds a tween from the component's fields on first use and steers it through one kept handle.
 * Start and the three controls go through EnsureTween, which reuses a live tween or has Create
 * pick a new one by animation type. The fields are read only while building, so later changes to
 * them wait until a new tween is built. OnDestroy kills the tween, whose event lambdas hold a
 * pointer to this component.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

void TweenAnimation::Start() {
    // This also keeps a Pause made before Start from being overridden by autoPlay.
    if (tween_.handle.IsActive()) {
        return;  // code already built and steered it
    }
    if (EnsureTween() && !autoPlay) {
        tween_.handle.Pause();
    }
}

void TweenAnimation::OnDestroy() {
    tween_.handle.Kill();
}

void TweenAnimation::Restart() {
    if (EnsureTween()) {
        tween_.handle.Restart();
    }
}

void TweenAnimation::Play() {
    if (EnsureTween()) {
        tween_.handle.Play();
    }
}

void TweenAnimation::Pause() {
    if (EnsureTween()) {
        tween_.handle.Pause();
    }
}

bool TweenAnimation::EnsureTween() {
    if (tween_.handle.IsActive()) {
        return true;
    }
    Tween tween = Create();
    // Create returns an empty handle when it finds nothing to animate; tween_ is then left alone,
    // and the next call tries again.
    if (!tween.IsActive()) {
        return false;
    }
    tween.SetDelay(delay)
        .SetEase(easeType)
        .SetLoops(loops, loopType)
        .SetAutoKill(false)
        .SetUpdate(ignoreTimeScale)
        .SetTarget(&gameObject(), lifeToken())
        .OnStart([this] { onStart.Invoke(); })
        .OnStepComplete([this] { onStepComplete.Invoke(); })
        .OnComplete([this] { onComplete.Invoke(); });
    if (isFrom) {
        tween.From(isRelative);  // jumps to the from-value now, so nothing flashes first
    } else {
        tween.SetRelative(isRelative);
    }
    tween_.handle = tween;
    return true;
}

Tween TweenAnimation::Create() {
    Transform& t = transform();
    switch (animationType) {
        case TweenAnimationType::Move:
            return TweenPosition(t, endValueV3, duration);
        case TweenAnimationType::LocalMove:
            return TweenLocalPosition(t, endValueV3, duration);
        case TweenAnimationType::Scale:
            return TweenLocalScale(t, endValueV3, duration);
        case TweenAnimationType::Fade:
            return CreateFade();
        case TweenAnimationType::PunchScale:
            return PunchLocalScale(t, endValueV3, duration);
    }
    // Reached when the field holds a number outside the enum.
    Debug::LogWarning(ToString() + ": unknown animation type");
    return {};
}

Tween TweenAnimation::CreateFade() {
    // A canvas group wins over a graphic when the object has both.
    if (auto* group = GetComponent<CanvasGroup>()) {
        return TweenAlpha(*group, endValueFloat, duration);
    }
    if (auto* graphic = GetComponent<Graphic>()) {
        return TweenAlpha(*graphic, endValueFloat, duration);
    }
    Debug::LogWarning(ToString() + ": a fade needs a canvas group or a graphic on the object");
    return {};
}

}  // namespace engine
