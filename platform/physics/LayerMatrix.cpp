/*
 * Keeps one 32-bit mask per layer, where bit n tells whether that layer collides with layer n.
 */
#include "platform/physics/LayerMatrix.h"

#include <string>

#include "platform/engine/Debug.h"

namespace engine {

namespace {
bool Valid(int layer) {
    return layer >= 0 && layer < LayerMatrix::kLayerCount;
}
}  // namespace

LayerMatrix::LayerMatrix() {
    masks_.fill(0xFFFFFFFFu);
}

void LayerMatrix::Ignore(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) {
        Debug::LogError("IgnoreLayerCollision: layers must be between 0 and 31, got " +
                        std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    const auto bitA = 1u << a;
    const auto bitB = 1u << b;
    if (ignore) {
        // Both rows change to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 of
        // masks_[3] and bit 3 of masks_[5].
        masks_[a] &= ~bitB;
        masks_[b] &= ~bitA;
    } else {
        masks_[a] |= bitB;
        masks_[b] |= bitA;
    }
}

bool LayerMatrix::IsIgnored(int a, int b) const {
    // Out-of-range layers read as layer 0 here, though Ignore refuses them.
    return !((masks_[Clamp(a)] >> Clamp(b)) & 1u);
}

}  // namespace engine
