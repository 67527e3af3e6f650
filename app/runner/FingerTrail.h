#pragma once
// Where the finger went on the terrain plane, stroke by stroke, for the level pictures.
#include <vector>

#include "platform/math/Vector2.h"

class FingerTrail {
  public:
    // Once per frame, after the step: adds the point under the held primary pointer.
    void Record();
    void Clear() { strokes_.clear(); }
    const std::vector<std::vector<engine::Vector2>>& strokes() const { return strokes_; }

  private:
    std::vector<std::vector<engine::Vector2>> strokes_;
    bool held_ = false;
};
