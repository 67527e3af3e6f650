#pragma once
#include <functional>
#include <memory>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

// Handle to a sequence: tweens and callbacks placed on one timeline. Build it before it first
// updates; additions after that, and of tweens that have started or already belong to a
// sequence, are ignored.
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(grow).Join(fade).AppendInterval(0.5f).AppendCallback(done);
class Sequence : public TweenHandle<Sequence> {
  public:
    Sequence() = default;

    // At the end of everything placed so far.
    Sequence& Append(const Tween& tween);
    // At the start of the previously added tween.
    Sequence& Join(const Tween& tween);
    // At `atPosition` seconds from the start.
    Sequence& Insert(float atPosition, const Tween& tween);
    // At the start, moving everything else later by its length.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

    // A sequence goes wherever a tween does, also into another sequence.
    operator Tween() const { return Tween(node_); }  // NOLINT: a sequence is a tween

  private:
    friend class TweenManager;
    explicit Sequence(std::weak_ptr<TweenNode> node) : TweenHandle(std::move(node)) {}
};

}  // namespace engine
