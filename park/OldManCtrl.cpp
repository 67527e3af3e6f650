/*
 * Builds one tween sequence on start: the body grows to 1.1 and settles at 1, and an empty handle
 * just leaves its part out.
 */
#include "park/OldManCtrl.h"

#include "platform/tween/GraphicTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

void OldManCtrl::Start() {
    engine::Sequence pop = engine::Tweens::NewSequence();
    if (engine::GameObject* body = rect.get()) {
        engine::Transform& t = body->transform();
        pop.Append(engine::TweenLocalScale(t, engine::Vector3::one() * 1.1f, 0.2f))
            .Append(engine::TweenLocalScale(t, engine::Vector3::one(), 0.05f));
    }
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        // Inserted at 0, so the fade runs alongside the 0.2 s growth, not after it.
        pop.Insert(0.0f, engine::TweenAlpha(*group, 1.0f, 0.2f));
    }
    pop.SetTarget(gameObject());
}
