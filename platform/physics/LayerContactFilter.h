#pragma once
#include <box2d/b2_world_callbacks.h>

#include "platform/physics/LayerMatrix.h"

namespace engine {

// Decides which fixture pairs Box2D turns into contacts: triggers never (their overlaps are
// found by the world's own trigger pass), and only layers that collide by the matrix.
class LayerContactFilter final : public b2ContactFilter {
  public:
    explicit LayerContactFilter(const LayerMatrix& layers) : layers_(layers) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  private:
    const LayerMatrix& layers_;
};

}  // namespace engine
