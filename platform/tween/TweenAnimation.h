#pragma once
// A tween configured in the editor on an object: a move, scale, fade or scale pulse with its
// duration, delay, ease and loops. With autoPlay it plays when the component starts; code
// restarts, pauses and plays it (a button's pulse, an idle hint, a praise picture's pop). The
// tween is kept after it completes, so it can be restarted any number of times; it dies with
// the component. Restart, Play and Pause also work before the component has started (on an
// object that is still inactive, say): the tween is built on first use.
//
// Game methods hang on onStart, onStepComplete (each loop) and onComplete.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimationType.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class TweenAnimation : public Component {
  public:
    static constexpr std::string_view kTypeName = "TweenAnimation";

    TweenAnimationType animationType = TweenAnimationType::Scale;
    Vector3 endValueV3 = Vector3::one();
    float endValueFloat = 0.0f;
    float duration = 1.0f;
    float delay = 0.0f;
    Ease easeType = DefaultEase;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    bool isFrom = false;  // from the end value to the object's own value
    bool autoPlay = true;
    bool ignoreTimeScale = false;

    UIEvent<> onStart;
    UIEvent<> onStepComplete;
    UIEvent<> onComplete;

    // From its beginning, playing.
    void Restart();
    // On from where it is.
    void Play();
    // Held where it is.
    void Pause();
    bool IsPlaying() const { return tween_.handle.IsPlaying(); }
    // The tween, built or not (an empty handle reads inactive).
    const Tween& tween() const { return tween_.handle; }

    void Start() override;
    void OnDestroy() override;
    std::string typeName() const override { return std::string(kTypeName); }

  private:
    // A copy of the component (an instantiated template) builds its own tween.
    struct OwnTween {
        Tween handle;
        OwnTween() = default;
        OwnTween(const OwnTween&) {}
        OwnTween& operator=(const OwnTween&) { return *this; }
    };

    // Builds the tween when there is none alive; false when nothing can be animated.
    bool EnsureTween();
    Tween Create();
    Tween CreateFade();

    OwnTween tween_;
};

}  // namespace engine
