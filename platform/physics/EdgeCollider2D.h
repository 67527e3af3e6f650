#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

// An open line through `points`, solid from both sides (a thin wall, a rail). Nothing is ever
// inside it.
class EdgeCollider2D final : public Collider2D {
  public:
    EdgeCollider2D() = default;
    EdgeCollider2D(const EdgeCollider2D&) = default;

    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(const std::vector<Vector2>& points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return points_.empty() ? 0 : pointCount() - 1; }

  protected:
    void CreateShapes(FixtureSink& sink) override;
    bool ContainsLocal(Vector2 point) const override { return false; }

  private:
    friend class PhysicsTypes;
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
