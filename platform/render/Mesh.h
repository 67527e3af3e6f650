#pragma once
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

// Geometry handed to the renderer: vertex positions, triangles as three vertex indices each
// (clockwise when seen from the front), per-vertex normals and the bounding box.
// (The box is kept as its two corners until the engine has one Bounds type for meshes and
// colliders alike.)
//
// Every triangle index refers to an existing vertex; the setters refuse anything else, so the
// renderer and RecalculateNormals never read past the vertex list. No list ever gives back its
// capacity, so a mesh that is rebuilt every frame stops allocating once it has grown.
class Mesh {
  public:
    std::span<const Vector3> vertices() const { return vertices_; }
    std::span<const int> triangles() const { return triangles_; }
    // Empty until RecalculateNormals() or SetNormals(); from then on one per vertex, resized
    // with the vertex list (a new vertex gets the zero normal until they are set again).
    std::span<const Vector3> normals() const { return normals_; }
    // Corners of the box around all vertices as of the last RecalculateBounds(); both zero
    // for a mesh without vertices.
    Vector3 boundsMin() const { return boundsMin_; }
    Vector3 boundsMax() const { return boundsMax_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

    // Replaces the vertices. Throws std::invalid_argument when the current triangles would
    // refer past the new list.
    void SetVertices(std::span<const Vector3> vertices);
    // Replaces the triangles. Throws std::invalid_argument unless the count is a multiple of
    // three and every index names one of the current vertices.
    void SetTriangles(std::span<const int> triangles);

    // One normal per vertex. Throws std::invalid_argument when the count differs.
    void SetNormals(std::span<const Vector3> normals);

    // Appends one vertex and returns its index.
    int AddVertex(Vector3 position) {
        if (!normals_.empty()) {
            normals_.emplace_back();
        }
        vertices_.push_back(position);
        return static_cast<int>(vertices_.size()) - 1;
    }
    // Appends one triangle of existing vertices; throws std::out_of_range otherwise.
    void AddTriangle(int a, int b, int c) {
        if (!IsVertex(a) || !IsVertex(b) || !IsVertex(c)) {
            throw std::out_of_range("Mesh::AddTriangle: vertex index out of range");
        }
        triangles_.push_back(a);
        triangles_.push_back(b);
        triangles_.push_back(c);
    }

    // Smooth normals: each vertex gets the normalised sum of the area-weighted normals of
    // its triangles, cross(b - a, c - a), which faces the viewer of a clockwise triangle.
    // A vertex used only by degenerate triangles (or by none) gets the zero vector.
    void RecalculateNormals();
    // The smallest box around all vertices.
    void RecalculateBounds();
    // Removes all vertices, triangles and normals and resets the bounds.
    void Clear();

  private:
    bool IsVertex(int index) const {
        return static_cast<unsigned>(index) < static_cast<unsigned>(vertices_.size());
    }

    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vector3> normals_;
    Vector3 boundsMin_;
    Vector3 boundsMax_;
};

}  // namespace engine
