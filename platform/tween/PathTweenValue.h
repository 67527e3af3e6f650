#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/tween/PathCurve.h"
#include "platform/tween/PathOptions.h"
#include "platform/tween/TweenValue.h"

namespace engine {

// A move along a path that starts where the target is when the tween starts and then passes
// through the waypoints (offsets from the start when relative). Optionally turns the target to
// face along the path.
class PathTweenValue final : public TweenValue {
  public:
    PathTweenValue(Getter<Vector3> getter, Setter<Vector3> setter, std::vector<Vector3> waypoints,
                   PathOptions options);

    void Capture(bool relative) override;
    void Apply(float progress, int cycle) override;
    void ApplyStart(int cycle) override;
    void ApplyEnd(int cycle) override;

  private:
    void Write(float progress, Vector3 position, int cycle);
    void Orient(float progress, Vector3 position);
    // How far an incremental loop has moved the whole path.
    Vector3 Offset(int cycle) const {
        return (curve_.End() - curve_.Start()) * static_cast<float>(cycle);
    }

    Getter<Vector3> getter_;
    Setter<Vector3> setter_;
    std::vector<Vector3> waypoints_;
    PathOptions options_;
    PathCurve curve_;
};

}  // namespace engine
