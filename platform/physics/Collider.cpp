/*
 * Ties a 3D collider's enabled state to its place in the physics world: enabling adds it, and
 * disabling or destroying it removes it through the world pointer in its state. The rigidbody
 * search and the ray test cache nothing and work from the object hierarchy and the shape as they
 * stand at the call.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld3D.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (state_->world) {
        state_->world->Remove(*this);
    }
}

void Collider::OnEnable() {
    PhysicsWorld3D::Current().Add(*this);
}

void Collider::OnDisable() {
    if (state_->world) {
        state_->world->Remove(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* go = &gameObject(); go; go = go->parent()) {
        // A disabled rigidbody is passed over and the search goes on upwards.
        for (Rigidbody* rb : go->GetComponents<Rigidbody>()) {
            if (rb->isActiveAndEnabled()) {
                return rb;
            }
        }
    }
    return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float distance = 0.0f;
    Vector3 normal;
    if (!isActiveAndEnabled() || !WorldShape().Raycast(ray, maxDistance, distance, normal)) {
        return false;
    }
    hit.collider = Handle<Collider>(const_cast<Collider*>(this));
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    return true;
}

}  // namespace engine
