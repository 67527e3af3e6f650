/*
 * Forwards the static 3D settings and queries to the current PhysicsWorld3D. The world is looked
 * up on every call and nothing is stored here, so a setting belongs to the world that was current
 * when it was made.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld3D.h"

namespace engine {

Vector3 Physics::gravity() {
    return PhysicsWorld3D::Current().gravity();
}

void Physics::setGravity(Vector3 gravity) {
    PhysicsWorld3D::Current().setGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    return PhysicsWorld3D::Current().queriesHitTriggers();
}

void Physics::setQueriesHitTriggers(bool on) {
    PhysicsWorld3D::Current().setQueriesHitTriggers(on);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld3D::Current().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // Layers outside 0..31 are read as layer 0, so asking about 40 and 2 answers for 0 and 2.
    return PhysicsWorld3D::Current().layers().IsIgnored(a, b);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return PhysicsWorld3D::Current().Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    // Runs the full raycast and drops the hit details, so both overloads agree on what counts as a
    // hit.
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius, int layerMask) {
    return PhysicsWorld3D::Current().OverlapSphere(centre, radius, layerMask);
}

}  // namespace engine
