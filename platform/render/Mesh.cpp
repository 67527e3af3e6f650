#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Unit vector, or zero when there is no direction at all. Unlike Vector3::normalized there is
// no size threshold: the summed normals of a finely meshed surface are legitimately tiny.
Vector3 UnitOrZero(Vector3 v) {
    const float length = v.magnitude();
    return length > 0.0f && std::isfinite(length) ? v / length : Vector3{};
}

}  // namespace

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    const auto highest = std::max_element(triangles_.begin(), triangles_.end());
    if (highest != triangles_.end() && static_cast<std::size_t>(*highest) >= vertices.size()) {
        throw std::invalid_argument("Mesh::SetVertices: triangles refer past the new vertices");
    }
    normals_.clear();
    vertices_.assign(vertices.begin(), vertices.end());
}

void Mesh::SetTriangles(std::span<const int> triangles) {
    if (triangles.size() % 3 != 0) {
        throw std::invalid_argument("Mesh::SetTriangles: index count is not a multiple of 3");
    }
    if (!std::all_of(triangles.begin(), triangles.end(), [this](int i) { return IsVertex(i); })) {
        throw std::invalid_argument("Mesh::SetTriangles: vertex index out of range");
    }
    triangles_.assign(triangles.begin(), triangles.end());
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

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds{};
        return;
    }
    Vector3 low = vertices_.front();
    Vector3 high = low;
    for (const Vector3& v : vertices_) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
    bounds_ = Bounds::FromMinMax(low, high);
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    normals_.clear();
    bounds_ = Bounds{};
}

}  // namespace engine
