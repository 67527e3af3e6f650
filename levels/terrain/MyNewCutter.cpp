#include "levels/terrain/MyNewCutter.h"

#include <algorithm>

#include "levels/terrain/MyCutter.h"
#include "platform/engine/Transform.h"

void MyNewCutter::Start() {
    _lastPosition = PlanarPosition();
    Invoke("Cut", 0.0f, [this] { Cut(); });
}

// A due frame without movement does not count: the next frame is due again, so the cutter
// cuts as soon as its carrier moves.
void MyNewCutter::LateUpdate() {
    const int every = std::max(n, 1);  // n of 0 would divide by zero
    if (_frameCounter % every == 0) {
        if (!HasMoved()) {
            return;
        }
        _lastPosition = PlanarPosition();
        Cut();
        _frameCounter = 0;
    }
    _frameCounter += 1;
}

void MyNewCutter::Cut() {
    MyCutter::CutRegionsAround(*this, radius);
}

bool MyNewCutter::HasMoved() const {
    return !((PlanarPosition() - _lastPosition).sqrMagnitude() < kMinMoveSquared);
}

engine::Vector2 MyNewCutter::PlanarPosition() const {
    return transform().position().xy();
}
