#pragma once
#include <array>
#include <cstdint>

namespace engine {

// Which of the 32 layers collide with which. Symmetric; every pair collides by default.
class LayerMatrix {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr int kAllLayers = -1;

    LayerMatrix();

    // Layers outside 0..31 are refused (logged) instead of shifting bits out of range.
    void Ignore(int a, int b, bool ignore);
    bool IsIgnored(int a, int b) const;
    bool Collides(int a, int b) const { return !IsIgnored(a, b); }
    std::uint32_t MaskFor(int layer) const { return masks_[Clamp(layer)]; }

    // A game object's layer as a valid index: anything outside 0..31 counts as layer 0.
    static int Clamp(int layer) { return layer >= 0 && layer < kLayerCount ? layer : 0; }
    static bool InMask(int layer, int layerMask) {
        return (static_cast<std::uint32_t>(layerMask) >> Clamp(layer)) & 1u;
    }

  private:
    std::array<std::uint32_t, kLayerCount> masks_{};
};

}  // namespace engine
