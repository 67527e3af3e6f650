#pragma once

namespace engine {

// Registers the physics components and their editor fields with the TypeRegistry, so that
// scenes and level templates written as JSON can carry them. Called once at start-up (calling
// it again re-registers the same fields).
//
//   { "type": "Rigidbody2D", "fields": { "bodyType": "Kinematic", "gravityScale": 0 } }
//   { "type": "PolygonCollider2D", "fields": { "paths": [[[0, 0], [4, 0], [4, 1]]] } }
//   { "type": "FixedJoint2D", "fields": { "connectedBody": {"ref": "plank"}, "breakForce": 40 } }
void RegisterPhysicsTypes();

// Holds the registration code; the components name it as a friend for their private fields.
class PhysicsTypes {
  public:
    static void Register();

  private:
    template <class Builder>
    static void Collider2DFields(Builder& b);
    template <class Builder>
    static void Joint2DFields(Builder& b);
    template <class Builder>
    static void ColliderFields(Builder& b);
};

}  // namespace engine
