/*
 * Builds field-of-view tweens for both lens types through one template, which needs only matching
 * member names and no shared base class.
 */
#include "platform/tween/CameraTweens.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/tween/Tweens.h"

namespace engine {

namespace {
template <class Lens>
Tween FieldOfView(Lens& lens, float end, float duration) {
    // Both lambdas hold the lens by reference, so its life token goes along with the target key.
    return Tweens::To([&lens] { return lens.fieldOfView(); },
                      [&lens](float degrees) { lens.setFieldOfView(degrees); }, end, duration)
        .SetTarget(&lens.gameObject(), lens.lifeToken());
}
}  // namespace

Tween TweenFieldOfView(Camera& camera, float endDegrees, float duration) {
    return FieldOfView(camera, endDegrees, duration);
}

Tween TweenFieldOfView(VirtualCamera& rig, float endDegrees, float duration) {
    return FieldOfView(rig, endDegrees, duration);
}

}  // namespace engine
