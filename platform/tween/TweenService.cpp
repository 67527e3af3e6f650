/*
 * Passes each Animate phase's scaled and unscaled frame time to the tween manager through a hook
 * that captures this service's pointer, so the service must live as long as the hook.
 */
#include "platform/tween/TweenService.h"

#include "platform/engine/Debug.h"

namespace engine {

TweenService::TweenService(Runtime& runtime) {
    manager_.SetErrorHandler(
        [](const std::exception& error) { Debug::LogException(error, "tween callback"); });
    runtime.AddHook(Phase::Animate, [this, &runtime] {
        manager_.Update(runtime.time().deltaTime, runtime.time().unscaledDeltaTime);
    });
}

}  // namespace engine
