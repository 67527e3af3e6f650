#pragma once
#include <span>
#include <vector>

#include "platform/physics/ChainSet.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/SolidLoops.h"
#include "platform/physics/Triangulator.h"

namespace engine {

// A shape made of closed paths (outlines without the repeated first point), solid by the
// even-odd rule: a path inside an even number of the others bounds solid ground, one inside an
// odd number bounds a hole (see SolidLoops). Typical use is carved terrain whose outlines are
// replaced many times per second.
//
// On a static or kinematic body a solid collider is built from one-sided chain pieces
// (ChainSet): replacing the paths keeps the pieces whose outline did not change, so balls
// resting there neither wake nor see their contact end. Triggers and shapes on dynamic bodies
// are cut into triangles instead; there the islands are solid and holes are not cut out.
//
// The caller's points are kept as given; welding and winding happen on a prepared copy when the
// world next needs the shape (the next step or query), so several replacements in one frame
// cost one rebuild.
class PolygonCollider2D final : public Collider2D {
  public:
    PolygonCollider2D() = default;
    PolygonCollider2D(const PolygonCollider2D&) = default;

    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Adds empty paths or drops the last ones. Dropped paths keep their storage for when the
    // count grows again, so a shape whose outline count goes up and down (carved terrain)
    // stops allocating once its paths have grown.
    void setPathCount(int count);
    // Replaces path `index` (0 ≤ index < pathCount); out-of-range indices are refused. The
    // points are copied into the path's own storage, which is reused from one call to the next.
    void SetPath(int index, std::span<const Vector2> points);
    void SetPath(int index, const std::vector<Vector2>& points) {
        SetPath(index, std::span<const Vector2>(points));
    }
    std::vector<Vector2> GetPath(int index) const;
    int GetTotalPointCount() const;

    // How many chain pieces the collider is built from (0 unless built from chains).
    int chainPieceCount() const { return chains_->pieceCount(); }
    // What the last rebuild kept and replaced.
    ChainSet::Changes lastChanges() const { return *lastChanges_; }

  protected:
    void CreateShapes(FixtureSink& sink) override;
    void ReleaseShapes(b2Body& body) override;
    bool ContainsLocal(Vector2 point) const override;
    bool UpdatesInPlace() const override { return true; }

  private:
    friend class PhysicsTypes;

    void CreateTriangles(FixtureSink& sink);

    std::vector<std::vector<Vector2>> paths_;
    // The storage of dropped paths, cleared and handed back when the count grows again.
    Transient<std::vector<std::vector<Vector2>>> sparePaths_;
    Transient<SolidLoops> loops_;
    Transient<ChainSet> chains_;
    Transient<Triangulator> triangulator_;
    Transient<std::vector<Triangulator::Triangle>> triangles_;
    Transient<ChainSet::Changes> lastChanges_;
    Transient<bool> solidPieces_;  // built from triangles
};

}  // namespace engine
