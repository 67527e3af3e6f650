#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenId.h"

namespace engine {

class TweenNode;

// What Tween and Sequence handles share: settings that chain (each returns the handle) and
// control. A handle is weak: once its tween is killed (or has completed and auto-killed
// itself) every call does nothing and every query reads as inactive.
//
// Control calls (Pause, Kill, Complete, ...) do nothing on a tween that was added to a
// sequence: the sequence owns its timing.
template <class Self>
class TweenHandle {
  public:
    Self& SetEase(Ease ease, float overshoot = DefaultOvershoot);
    Self& SetEase(std::function<float(float)> curve);
    Self& SetDelay(float seconds);
    // `loops` -1 plays for ever; in a yoyo each direction counts as one loop.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value becomes an offset from the start value.
    Self& SetRelative(bool relative = true);
    // With auto-kill off a completed tween stays alive, to be restarted or rewound.
    Self& SetAutoKill(bool autoKill = true);
    // True: advance by unscaled time, unaffected by the time scale.
    Self& SetUpdate(bool unscaledTime);
    Self& SetId(TweenId id);
    // The object whose life decides the tween's: once `life` reads dead the tween is killed
    // without a callback, before it would touch the target. `key` identifies it for Kill().
    Self& SetTarget(const void* key, std::shared_ptr<const LifeToken> life = nullptr);
    Self& SetTarget(const Object& target);

    Self& OnStart(std::function<void()> callback);         // once the delay has passed
    Self& OnUpdate(std::function<void()> callback);        // after every step
    Self& OnStepComplete(std::function<void()> callback);  // at the end of each loop
    Self& OnComplete(std::function<void()> callback);      // after the exact end value is set
    Self& OnKill(std::function<void()> callback);          // when killed, completed or not

    Self& Pause();
    Self& Play();
    // Back to the start values and playing again; OnStart runs again after the delay.
    Self& Restart(bool includeDelay = true);
    // Back to the start values, paused.
    Self& Rewind();
    // Without completing: no callback but OnKill. Completing: the end values and OnComplete
    // first.
    void Kill(bool complete = false);
    // Jumps to the end, running the callbacks passed on the way, OnComplete last. An endless
    // tween ends the loop it is in.
    void Complete();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds since the delay ended, in all loops or in the current one.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinite when endless); without the delay.
    float Duration(bool includeLoops = true) const;
    std::int64_t CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }

  protected:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenNode> node) : node_(std::move(node)) {}

    // The node while it is alive, else null.
    std::shared_ptr<TweenNode> Lock() const;
    Self& Chain() { return static_cast<Self&>(*this); }

    std::weak_ptr<TweenNode> node_;
};

}  // namespace engine
