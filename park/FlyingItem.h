#pragma once
// The arc that a sold ball or a paid coin flies along: it pops to twice its size in 0.1 s while
// it follows a Catmull-Rom curve through three points in 0.5 s at even speed, and goes back to
// its pool when it lands. The sequence dies quietly with the item.
#include <vector>

#include "core/PoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Sequence.h"

class FlyingItem {
  public:
    FlyingItem() = delete;

    static constexpr float kGrowSeconds = 0.1f;
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kArcHeight = 10.0f;

    static engine::Sequence Fly(engine::GameObject& item, std::vector<engine::Vector3> path,
                                const engine::Handle<PoolManager>& pool);
};
