#pragma once
// The level's pool of ball effects.
#include <string_view>

#include "core/PoolManager.h"
#include "platform/engine/Handle.h"

class BallFxPool : public PoolManager {
  public:
    static constexpr std::string_view kTypeName = "BallFxPool";

    // The scene's pool, or none.
    static BallFxPool* instance() { return instance_.get(); }

    void Awake() override;

  private:
    static inline engine::Handle<BallFxPool> instance_;
};
