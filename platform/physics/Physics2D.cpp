/*
 * Gives static access to the current 2D world. Settings, layer rules and transform syncing go
 * straight to PhysicsWorld2D, while overlap and ray queries go through PhysicsQueries2D with that
 * world passed in. The world is fetched anew on each call and no state is kept here, so settings
 * do not carry over by themselves when another world becomes current.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsQueries2D.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace engine {

Vector2 Physics2D::gravity() {
    return PhysicsWorld2D::Current().gravity();
}

void Physics2D::setGravity(Vector2 gravity) {
    PhysicsWorld2D::Current().setGravity(gravity);
}

bool Physics2D::queriesHitTriggers() {
    return PhysicsWorld2D::Current().queriesHitTriggers();
}

void Physics2D::setQueriesHitTriggers(bool on) {
    PhysicsWorld2D::Current().setQueriesHitTriggers(on);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld2D::Current().IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    // Reads the world's layer matrix directly; a layer outside 0..31 counts as layer 0, so -1 and
    // 4 answers for 0 and 4.
    return PhysicsWorld2D::Current().layers().IsIgnored(a, b);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    return PhysicsQueries2D::OverlapCircleAll(PhysicsWorld2D::Current(), point, radius, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    const auto all = OverlapCircleAll(point, radius, layerMask);
    // Gathers every match and returns the first, so the choice among several rests on the order
    // OverlapCircleAll gives, and the cost is that of the full query.
    return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    return PhysicsQueries2D::OverlapPoint(PhysicsWorld2D::Current(), point, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return PhysicsQueries2D::Raycast(PhysicsWorld2D::Current(), origin, direction, distance,
                                     layerMask);
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
    return PhysicsQueries2D::GetRayIntersection(PhysicsWorld2D::Current(), ray, distance,
                                                layerMask);
}

void Physics2D::SyncTransforms() {
    PhysicsWorld2D::Current().SyncTransforms();
}

}  // namespace engine
