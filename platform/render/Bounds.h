#pragma once
#include "platform/math/Vector3.h"

namespace engine {

// Axis-aligned box given by its centre and half-size, as meshes and renderers report it.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
        return {(min + max) * 0.5f, max - min};
    }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
