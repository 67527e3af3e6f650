/*
 * Casts a ray through the pointer when button 0 goes down, by mouse or first finger, and calls
 * OnMouseDown on the object it hits.
 */
#include "platform/input/MousePicking.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SafeCall.h"
#include "platform/input/InputService.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {
GameObject* NearestHit(const Ray& ray) {
    const RaycastHit2D hit2 = Physics2D::GetRayIntersection(ray);
    RaycastHit hit3;
    const bool has3 = Physics::Raycast(ray, hit3) && hit3.collider;
    // On equal distance the 2D collider wins: hits at 5.0 in both worlds return the 2D object.
    if (hit2 && (!has3 || hit2.distance <= hit3.distance)) {
        return &hit2.collider->gameObject();
    }
    return has3 ? &hit3.collider->gameObject() : nullptr;
}
}  // namespace

void PickOnPress(const InputService& input) {
    if (!input.GetMouseButtonDown(0)) {
        return;
    }
    const Camera* camera = Camera::main();
    if (!camera) {
        return;
    }
    const Vector2 p = input.mousePosition();
    GameObject* target = NearestHit(camera->ScreenPointToRay({p.x, p.y, 0.0f}));
    if (!target) {
        return;
    }
    // A handler may destroy the object or change its components, so the handle and the component
    // count are both checked again before each step.
    const Handle<GameObject> alive(target);
    for (std::size_t i = 0; alive && i < target->components().size(); ++i) {
        Component& c = *target->components()[i];
        if (c.isActiveAndEnabled()) {
            SafeCall(c, "OnMouseDown", [&c] { c.OnMouseDown(); });
        }
    }
}

}  // namespace engine
