#pragma once
#include <memory>

#include "platform/tween/TweenHandle.h"

namespace engine {

// Handle to one tween, as creation returns it. Default-constructed it names nothing.
//
//   Tween t = Tweens::To(getter, setter, 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete(done);
class Tween : public TweenHandle<Tween> {
  public:
    Tween() = default;

    // Plays from the given end value to the current one instead: the property jumps to the
    // given value at once. Only before the tween has started.
    Tween& From(bool relative = false);

  private:
    friend class TweenManager;
    friend class Sequence;
    explicit Tween(std::weak_ptr<TweenNode> node) : TweenHandle(std::move(node)) {}
};

}  // namespace engine
