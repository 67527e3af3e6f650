#pragma once

namespace engine {

// Rendering quality of the running engine (per run, so tests start from the defaults).
class QualitySettings {
  public:
    // How far from the camera shadows are drawn, in world units; negative values read as 0.
    static float shadowDistance();
    static void setShadowDistance(float distance);
};

}  // namespace engine
