/*
 * Builds timelines by passing each call on a sequence handle to the SequenceTween node behind it.
 * A call first locks the handle's weak reference, so the node stays alive for the length of the
 * edit; a handle that locks to nothing makes the call do nothing. Every method returns the handle
 * itself whether or not the edit took effect, so a chain carries on and a refused addition shows
 * only in the timeline.
 */
#include "platform/tween/Sequence.h"

#include <utility>

#include "platform/tween/SequenceTween.h"

namespace engine {

namespace {

// Handles of both kinds wrap nodes made by the manager, so a sequence handle's node is always
// a SequenceTween.
std::shared_ptr<SequenceTween> AsSequence(const std::shared_ptr<TweenNode>& node) {
    return std::static_pointer_cast<SequenceTween>(node);
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (const auto self = Lock()) {
        // A tween handle with no live node locks to null here, which SequenceTween::Accepts
        // refuses.
        AsSequence(self)->Append(tween.node_.lock());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (const auto self = Lock()) {
        AsSequence(self)->Join(tween.node_.lock());
    }
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const Tween& tween) {
    if (const auto self = Lock()) {
        AsSequence(self)->Insert(atPosition, tween.node_.lock());
    }
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (const auto self = Lock()) {
        AsSequence(self)->Prepend(tween.node_.lock());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (const auto self = Lock()) {
        AsSequence(self)->AppendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (const auto self = Lock()) {
        AsSequence(self)->PrependInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (const auto self = Lock()) {
        AsSequence(self)->AppendCallback(std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    if (const auto self = Lock()) {
        AsSequence(self)->InsertCallback(atPosition, std::move(callback));
    }
    return *this;
}

}  // namespace engine
