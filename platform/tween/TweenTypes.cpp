/*
 * Publishes TweenAnimation by name in two shared registries: its settings and event fields in
 * TypeRegistry, and the methods that can be called by name in UICallRegistry.
 */
#include "platform/tween/TweenTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenFieldCodecs.h"
#include "platform/ui/UICallRegistry.h"
#include "platform/ui/UIFieldCodecs.h"

namespace engine {

void RegisterTweenTypes() {
    // Each name is a plain string beside a member pointer, so renaming a member in C++ leaves its
    // registered name as it was, while editing a string changes the name that lookups must use.
    TypeRegistry::Instance()
        .Component<TweenAnimation>("TweenAnimation")
        .Field("animationType", &TweenAnimation::animationType)
        .Field("endValueV3", &TweenAnimation::endValueV3)
        .Field("endValueFloat", &TweenAnimation::endValueFloat)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("easeType", &TweenAnimation::easeType)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("isRelative", &TweenAnimation::isRelative)
        .Field("isFrom", &TweenAnimation::isFrom)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale)
        .Field("onStart", &TweenAnimation::onStart)
        .Field("onStepComplete", &TweenAnimation::onStepComplete)
        .Field("onComplete", &TweenAnimation::onComplete);
    // Callable methods are kept apart from fields; a further method of TweenAnimation needs its
    // own Add here.
    UICallRegistry& calls = UICallRegistry::Instance();
    calls.Add<TweenAnimation>("Restart", &TweenAnimation::Restart);
    calls.Add<TweenAnimation>("Play", &TweenAnimation::Play);
    calls.Add<TweenAnimation>("Pause", &TweenAnimation::Pause);
}

}  // namespace engine
