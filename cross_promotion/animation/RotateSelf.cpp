/*
 * Starts one endless rotation tween on the object's own transform and keeps its handle for callers
 * to inspect. The lambdas hold a plain reference to the transform, so the life token given to
 * SetTarget must end the tween together with the object.
 */
#include "cross_promotion/animation/RotateSelf.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace CrossPromotion::Utils {

void RotateSelf::Start() {
    engine::Transform& own = transform();
    // Relative and beyond 360: each loop is one whole turn from wherever the object stands.
    spin_ = engine::Tweens::ToRotation([&own] { return own.localRotation(); },
                                       [&own](engine::Quaternion q) { own.setLocalRotation(q); },
                                       engine::Vector3{0.0f, 0.0f, 360.0f}, kTurnSeconds,
                                       engine::RotateMode::FastBeyond360)
                .SetRelative()
                .SetEase(engine::Ease::InOutCirc)
                .SetLoops(-1, engine::LoopType::Restart)
                .SetTarget(&own, gameObject().lifeToken());
}

}  // namespace CrossPromotion::Utils
