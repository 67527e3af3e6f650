#pragma once
// The park's pool of flying ball models (the ball shop's sale).
#include <string_view>

#include "core/PoolManager.h"
#include "platform/engine/Handle.h"

class BallPool : public PoolManager {
  public:
    static constexpr std::string_view kTypeName = "BallPool";

    // The scene's pool, or none.
    static BallPool* instance() { return instance_.get(); }

    void Awake() override;

  private:
    static inline engine::Handle<BallPool> instance_;
};
