#pragma once
#include <array>
#include <string>
#include <string_view>

namespace engine {

// Names of the 32 object layers. The game's scenes put their interface on layer 8, "UI".
class LayerMask {
  public:
    static constexpr int kLayers = 32;

    // The layer of a name, or −1 when no layer has it.
    static int NameToLayer(std::string_view name) {
        for (int i = 0; i < kLayers; ++i) {
            if (!Names()[i].empty() && Names()[i] == name) {
                return i;
            }
        }
        return -1;
    }
    static std::string LayerToName(int layer) {
        return layer >= 0 && layer < kLayers ? Names()[layer] : std::string();
    }
    static int GetMask(std::string_view name) {
        const int layer = NameToLayer(name);
        return layer < 0 ? 0 : 1 << layer;
    }

  private:
    static const std::array<std::string, kLayers>& Names() {
        static const std::array<std::string, kLayers> names = [] {
            std::array<std::string, kLayers> n{};
            n[0] = "Default";
            n[1] = "TransparentFX";
            n[2] = "Ignore Raycast";
            n[4] = "Water";
            n[8] = "UI";
            return n;
        }();
        return names;
    }
};

}  // namespace engine
