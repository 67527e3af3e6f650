#pragma once
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/math/Vector2.h"

// A cutter riding on a moving object (a drill, a rolling gadget): it cuts the regions near
// itself at most every n-th frame, and only on frames when it has moved since its last cut,
// so a carrier at rest costs no rebuilds at all.
class MyNewCutter : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MyNewCutter";
    // Moved means further than 1e-5 in the plane: this is that distance squared as a float.
    static constexpr float kMinMoveSquared = 9.9999994e-11f;

    float radius = 1.0f;
    engine::Vector2 _lastPosition;
    // Cut at most every n frames; below 1 counts as 1.
    int n = 3;
    int _frameCounter = 0;

    void Start() override;
    void LateUpdate() override;

    // As MyCutter::Cut: every region within the one-off band, round cut here.
    void Cut();
    bool HasMoved() const;

  private:
    engine::Vector2 PlanarPosition() const;
};
