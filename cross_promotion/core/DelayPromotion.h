#pragma once
// The module's release gate: when its object starts, it switches the module's root object on
// if the device clock is past the release moment. It decides once per start; an earlier clock
// keeps the module off until the scene starts again.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace CrossPromotion {

class DelayPromotion : public engine::Component {
  public:
    // 2025-09-15 03:04:14 UTC, in Unix seconds.
    static constexpr std::int64_t kReleaseUnixSeconds = 1757905454;

    // Editor field: the module's root object.
    engine::Handle<engine::GameObject> crosspromotion;

    void Start() override;
};

}  // namespace CrossPromotion
