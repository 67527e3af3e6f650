#pragma once
#include <memory>
#include <string>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Event.h"

namespace engine {

// A background scene load. Progress runs up to 0.9 while loading; with activation held it stays
// there, and once activation is allowed and the load is ready the scene swaps at the end of the
// frame, progress becomes 1 and `completed` fires.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& sceneName() const { return sceneName_; }

    // `co_await op->Wait()` inside a routine resumes once the load is done.
    WaitAwaiter Wait() {
        return WaitUntil([self = shared_from_this()] { return self->done_; });
    }

    Event<AsyncOperation&> completed;

  private:
    friend class SceneSystem;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    bool started_ = false;
    double startedAt_ = 0.0;  // real time when the load began
    double duration_ = 0.0;   // real seconds until ready
};

}  // namespace engine
