#pragma once

namespace engine {

class TweenManager;

// Makes `manager` the current one (TweenManager::Current) for the scope's lifetime and puts
// the previous one back afterwards. Scopes nest; each must end before its manager does.
class TweenManagerScope {
  public:
    explicit TweenManagerScope(TweenManager& manager);
    ~TweenManagerScope();
    TweenManagerScope(const TweenManagerScope&) = delete;
    TweenManagerScope& operator=(const TweenManagerScope&) = delete;

  private:
    TweenManager* previous_;  // null: the process-wide manager
};

}  // namespace engine
