#pragma once
#include <limits>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

// The 2D physics settings and queries of the running engine (see PhysicsWorld2D for the step
// and PhysicsQueries2D for what the queries see). Layer masks have bit n set for layer n.
class Physics2D {
  public:
    static constexpr int AllLayers = LayerMatrix::kAllLayers;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void setGravity(Vector2 gravity);
    // Whether queries report triggers (on by default).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool on);

    // Colliders on layers a and b stop (or start again) colliding and reporting each other.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     int layerMask = AllLayers);
    // The lowest-id collider of OverlapCircleAll, or null.
    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = AllLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = AllLayers);
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = Infinity,
                                           int layerMask = AllLayers);

    // Reads transforms moved by code into the bodies now instead of at the next step.
    static void SyncTransforms();
};

}  // namespace engine
