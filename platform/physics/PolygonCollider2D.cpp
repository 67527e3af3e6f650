/*
 * Stores outline paths and turns them into Box2D fixtures when the shape is built. The path
 * setters only change points and mark the shape dirty; CreateShapes later prepares loops from them
 * and builds either chain pieces or triangles. solidPieces_ remembers that triangles are present,
 * so that a switch to chains removes them.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <box2d/b2_body.h>

#include <string>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/FixtureSink.h"

namespace engine {

void PolygonCollider2D::setPathCount(int count) {
    if (count < 0) {
        Debug::LogError(ToString() + ": a path count cannot be negative (" + std::to_string(count) +
                        ")");
        return;
    }
    // An unchanged count leaves the shape clean and causes no rebuild.
    if (count == pathCount()) {
        return;
    }
    std::vector<std::vector<Vector2>>& spare = *sparePaths_;
    // At most one of the two loops runs. Spare paths are taken back last in, first out: going from
    // 5 paths to 3 hands over paths 4 and 3, and growing to 4 reuses the storage of path 3.
    while (pathCount() < count) {
        if (spare.empty()) {
            paths_.emplace_back();
        } else {
            paths_.push_back(std::move(spare.back()));
            spare.pop_back();
            paths_.back().clear();  // a reused path starts empty
        }
    }
    // Room for every path to be handed back, so that paths going back and forth between the
    // two lists allocate nothing unless the path list itself grows.
    if (spare.capacity() < paths_.capacity()) {
        spare.reserve(paths_.capacity());
    }
    while (pathCount() > count) {
        spare.push_back(std::move(paths_.back()));
        paths_.pop_back();
    }
    MarkShapeDirty();
}

void PolygonCollider2D::SetPath(int index, std::span<const Vector2> points) {
    if (index < 0 || index >= pathCount()) {
        Debug::LogError(ToString() + ": SetPath index " + std::to_string(index) +
                        " is outside the " + std::to_string(pathCount()) + " paths");
        return;
    }
    paths_[index].assign(points.begin(), points.end());  // keeps the path's storage
    MarkShapeDirty();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) {
        Debug::LogError(ToString() + ": GetPath index " + std::to_string(index) +
                        " is outside the " + std::to_string(pathCount()) + " paths");
        return {};
    }
    return paths_[index];
}

int PolygonCollider2D::GetTotalPointCount() const {
    int total = 0;
    for (const auto& path : paths_) {
        total += static_cast<int>(path.size());
    }
    return total;
}

void PolygonCollider2D::CreateShapes(FixtureSink& sink) {
    Affine2D map = sink.map;
    // The offset is mapped as a point, so it is scaled and turned with the collider. With a scale
    // of 2 and origin (10, 0), offset (1, 0) moves the origin to (12, 0), and point (3, 0) lands
    // at (18, 0).
    map.origin = sink.map.Apply(offset());
    loops_->Build(paths_, map);
    const bool chains = sink.staticShape && !isTrigger();
    if (chains) {
        // Triangles left from an earlier build would otherwise stay beside the chains. Existing
        // chain pieces are not released here, because Update compares against them.
        if (*solidPieces_) {
            Collider2D::ReleaseShapes(*sink.body);
            *solidPieces_ = false;
        }
        *lastChanges_ = chains_->Update(*sink.body, *loops_, sink.def);
        return;
    }
    // Nothing is kept on this route: both kinds of fixture go before the triangles are made anew.
    chains_->Clear(*sink.body);
    Collider2D::ReleaseShapes(*sink.body);
    CreateTriangles(sink);
    *solidPieces_ = true;
}

void PolygonCollider2D::CreateTriangles(FixtureSink& sink) {
    triangles_->clear();
    for (int i = 0; i < loops_->loopCount(); ++i) {
        const auto& loop = loops_->loop(i);
        if (SolidLoops::SignedArea(loop) > 0.0f) {  // islands; holes stay filled
            triangulator_->Triangulate(loop, *triangles_);
        }
    }
    int created = 0;
    for (const auto& t : *triangles_) {
        // Only triangles the sink accepts are counted.
        created += sink.AddConvex(t.data(), 3) ? 1 : 0;
    }
    *lastChanges_ = {0, created, 0};
}

void PolygonCollider2D::ReleaseShapes(b2Body& body) {
    chains_->Clear(body);
    Collider2D::ReleaseShapes(body);
    *solidPieces_ = false;
}

bool PolygonCollider2D::ContainsLocal(Vector2 point) const {
    // Tests the loops of the last build, which already include the offset and map, so the point
    // must be in that mapped space.
    return loops_->Contains(ToB2(point));
}

}  // namespace engine
