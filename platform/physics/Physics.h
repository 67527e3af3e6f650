#pragma once
#include <limits>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

// The 3D physics settings and queries of the running engine (see PhysicsWorld3D).
class Physics {
  public:
    static constexpr int AllLayers = LayerMatrix::kAllLayers;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void setGravity(Vector3 gravity);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool on);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    // The nearest collider the ray enters within maxDistance (picking: OnMouseDown).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = AllLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers);
    static std::vector<Collider*> OverlapSphere(Vector3 centre, float radius,
                                                int layerMask = AllLayers);
};

}  // namespace engine
