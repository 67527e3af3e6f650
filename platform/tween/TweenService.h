#pragma once
#include "platform/engine/Runtime.h"
#include "platform/tween/TweenManager.h"

namespace engine {

// The tweens of one engine run: advanced in the frame's Animate phase (scaled with the time
// scale, then unscaled), errors of tween callbacks routed to the engine log. Made on first use
// through TweenManager::Current() while a runtime exists.
class TweenService : public RuntimeService {
  public:
    explicit TweenService(Runtime& runtime);
    TweenManager& manager() { return manager_; }

  private:
    TweenManager manager_;
};

}  // namespace engine
