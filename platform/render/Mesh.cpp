#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// Unit vector, or zero when there is no direction at all. Unlike Vector3::normalized there is
// no size threshold: the summed normals of a finely meshed surface are legitimately tiny.
Vector3 UnitOrZero(Vector3 v) {
    const float length = v.magnitude();
    return length > 0.0f && std::isfinite(length) ? v / length : Vector3{};
}

// Whether every index names one of `count` vertices. Meshes are rebuilt every frame and the
// indices are almost always fine, so there is no early exit; fixed-size blocks let the
// compiler check several indices at once.
bool AllBelow(std::span<const int> indices, std::size_t count) {
    constexpr std::size_t kBlock = 16;
    const auto limit = static_cast<unsigned>(std::min<std::size_t>(count, UINT_MAX));
    unsigned outside = 0;
    std::size_t i = 0;
    for (; i + kBlock <= indices.size(); i += kBlock) {
        for (std::size_t k = 0; k < kBlock; ++k) {
            outside |= static_cast<unsigned>(indices[i + k]) >= limit;
        }
    }
    for (; i < indices.size(); ++i) {
        outside |= static_cast<unsigned>(indices[i]) >= limit;
    }
    return outside == 0;
}

}  // namespace

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    const auto highest = std::max_element(triangles_.begin(), triangles_.end());
    if (highest != triangles_.end() && static_cast<std::size_t>(*highest) >= vertices.size()) {
        throw std::invalid_argument("Mesh::SetVertices: triangles refer past the new vertices");
    }
    // Resized and copied rather than assigned: for the vertex type that is one block copy.
    vertices_.resize(vertices.size());
    std::copy(vertices.begin(), vertices.end(), vertices_.begin());
    if (!normals_.empty()) {
        normals_.resize(vertices_.size());
    }
}

void Mesh::SetTriangles(std::span<const int> triangles) {
    if (triangles.size() % 3 != 0) {
        throw std::invalid_argument("Mesh::SetTriangles: index count is not a multiple of 3");
    }
    if (!AllBelow(triangles, vertices_.size())) {
        throw std::invalid_argument("Mesh::SetTriangles: vertex index out of range");
    }
    triangles_.assign(triangles.begin(), triangles.end());
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    if (normals.size() != vertices_.size()) {
        throw std::invalid_argument("Mesh::SetNormals: one normal per vertex expected");
    }
    normals_.resize(normals.size());
    std::copy(normals.begin(), normals.end(), normals_.begin());
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3{});
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const int a = triangles_[t];
        const int b = triangles_[t + 1];
        const int c = triangles_[t + 2];
        const Vector3 face =
            Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += face;
        normals_[b] += face;
        normals_[c] += face;
    }
    std::transform(normals_.begin(), normals_.end(), normals_.begin(), UnitOrZero);
}

// Four vertices at a time into four independent running boxes, so that the minima and maxima
// do not wait on one another; then the four boxes are merged.
void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        boundsMin_ = boundsMax_ = Vector3{};
        return;
    }
    constexpr std::size_t kLanes = 4;
    std::array<Vector3, kLanes> low;
    low.fill(vertices_.front());
    std::array<Vector3, kLanes> high = low;
    const auto widen = [](Vector3& lo, Vector3& hi, const Vector3& v) {
        lo = {v.x < lo.x ? v.x : lo.x, v.y < lo.y ? v.y : lo.y, v.z < lo.z ? v.z : lo.z};
        hi = {hi.x < v.x ? v.x : hi.x, hi.y < v.y ? v.y : hi.y, hi.z < v.z ? v.z : hi.z};
    };
    std::size_t i = 0;
    for (; i + kLanes <= vertices_.size(); i += kLanes) {
        for (std::size_t k = 0; k < kLanes; ++k) {
            widen(low[k], high[k], vertices_[i + k]);
        }
    }
    for (; i < vertices_.size(); ++i) {
        widen(low[0], high[0], vertices_[i]);
    }
    for (std::size_t k = 1; k < kLanes; ++k) {
        widen(low[0], high[0], low[k]);
        widen(low[0], high[0], high[k]);
    }
    boundsMin_ = low[0];
    boundsMax_ = high[0];
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    normals_.clear();
    boundsMin_ = boundsMax_ = Vector3{};
}

}  // namespace engine
