#pragma once
#include <vector>

#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class PhysicsWorld2D;

// Shape and ray queries against the 2D world as the last step (or the last build of what
// joined since) left it; transforms moved by code since then are seen after the next step or
// Physics2D::SyncTransforms(). Results are ordered by the colliders' instance ids, and among
// equally near ray hits the lower id wins, so repeated runs agree.
class PhysicsQueries2D {
  public:
    static std::vector<Collider2D*> OverlapCircleAll(PhysicsWorld2D& world, Vector2 point,
                                                     float radius, int layerMask);
    static Collider2D* OverlapPoint(PhysicsWorld2D& world, Vector2 point, int layerMask);
    static RaycastHit2D Raycast(PhysicsWorld2D& world, Vector2 origin, Vector2 direction,
                                float distance, int layerMask);
    // The nearest 2D collider whose shape the ray meets in the plane z = its object's z
    // (picking with a camera ray).
    static RaycastHit2D GetRayIntersection(PhysicsWorld2D& world, const Ray& ray, float distance,
                                           int layerMask);

  private:
    static bool Accepts(PhysicsWorld2D& world, const Collider2D& collider, int layerMask);
};

}  // namespace engine
