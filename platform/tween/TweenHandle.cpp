/*
 * Turns calls on a weak handle into calls on the TweenNode that holds the state. A call goes
 * through Lock(), which yields a strong pointer for its duration or null, and then either reaches
 * the node or falls through to a neutral result. Setters and most control calls end in Chain(), so
 * a chain carries on even when the tween dies halfway along it. Nothing is cached in the handle,
 * so copies of it see the same node. The template bodies live here and are instantiated at the end
 * for the two handle types.
 */
#include "platform/tween/TweenHandle.h"

#include <limits>
#include <utility>

#include "platform/tween/EaseCurve.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenNode.h"

namespace engine {

template <class Self>
std::shared_ptr<TweenNode> TweenHandle<Self>::Lock() const {
    // An unexpired pointer is not enough: the manager keeps a killed node in its lists until its
    // next clean-up, so the killed flag is tested as well. The strong pointer also keeps the node
    // alive while callbacks run inside the call.
    std::shared_ptr<TweenNode> node = node_.lock();
    return node && node->IsActive() ? node : nullptr;
}

template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease, float overshoot) {
    if (const auto node = Lock()) {
        node->SetEase(EaseCurve(ease, overshoot));
    }
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::SetEase(std::function<float(float)> curve) {
    // An empty function leaves the current ease in place, so the node is never given a curve it
    // cannot call.
    if (const auto node = Lock(); node && curve) {
        node->SetEase(EaseCurve(std::move(curve)));
    }
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
    if (const auto node = Lock()) {
        node->SetDelay(seconds);
    }
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
    if (const auto node = Lock()) {
        node->SetLoops(loops, type);
    }
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
    if (const auto node = Lock()) {
        node->SetRelative(relative);
    }
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::SetAutoKill(bool autoKill) {
    if (const auto node = Lock()) {
        node->SetAutoKill(autoKill);
    }
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaledTime) {
    if (const auto node = Lock()) {
        node->SetUnscaled(unscaledTime);
    }
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::SetId(TweenId id) {
    if (const auto node = Lock()) {
        node->SetId(std::move(id));
    }
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const void* key, std::shared_ptr<const LifeToken> life) {
    // Without a life token the key only serves lookups, and the tween is never killed for a dead
    // target.
    if (const auto node = Lock()) {
        node->SetTarget(key, std::move(life));
    }
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const Object& target) {
    // The key is the address of the Object itself, so a later lookup by target must pass that same
    // pointer.
    return SetTarget(&target, target.lifeToken());
}

namespace {

template <class Node>
void SetCallback(const std::shared_ptr<Node>& node, TweenEvent event,
                 std::function<void()> callback) {
    // A dead handle gives a null node and the callback is dropped. A node has one slot per event,
    // so a second OnComplete replaces the first, and an empty function clears the slot.
    if (node) {
        node->SetCallback(event, std::move(callback));
    }
}

}  // namespace

template <class Self>
Self& TweenHandle<Self>::OnStart(std::function<void()> callback) {
    SetCallback(Lock(), TweenEvent::Start, std::move(callback));
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
    SetCallback(Lock(), TweenEvent::Update, std::move(callback));
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(std::function<void()> callback) {
    SetCallback(Lock(), TweenEvent::StepComplete, std::move(callback));
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
    SetCallback(Lock(), TweenEvent::Complete, std::move(callback));
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::OnKill(std::function<void()> callback) {
    SetCallback(Lock(), TweenEvent::Kill, std::move(callback));
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::Pause() {
    // The nested test is made here because the node's own Pause and Play just set a flag, while
    // Restart, Rewind, Kill and Complete check nesting inside the node.
    if (const auto node = Lock(); node && !node->IsNested()) {
        node->Pause();
    }
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::Play() {
    if (const auto node = Lock(); node && !node->IsNested()) {
        node->Play();
    }
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::Restart(bool includeDelay) {
    // A completed tween gets this far only with auto-kill off; otherwise it is already killed and
    // Lock() returns null.
    if (const auto node = Lock()) {
        node->Restart(includeDelay);
    }
    return Chain();
}

template <class Self>
Self& TweenHandle<Self>::Rewind() {
    if (const auto node = Lock()) {
        node->Rewind();
    }
    return Chain();
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
    if (const auto node = Lock()) {
        node->Kill(complete);
    }
}

template <class Self>
void TweenHandle<Self>::Complete() {
    if (const auto node = Lock()) {
        node->Complete();
    }
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
    return Lock() != nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
    const auto node = Lock();
    return node && node->IsPlaying();
}

template <class Self>
bool TweenHandle<Self>::IsComplete() const {
    const auto node = Lock();
    // With auto-kill on this is true only during the final callbacks; once the tween is killed it
    // reads false again.
    return node && node->IsComplete();
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
    const auto node = Lock();
    return node ? static_cast<float>(node->Elapsed(includeLoops)) : 0.0f;
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
    const auto node = Lock();
    // An endless tween's infinity survives the narrowing to float, whereas a dead handle gives 0,
    // so 0 does not prove a tween of no length.
    return node ? static_cast<float>(node->Duration(includeLoops)) : 0.0f;
}

template <class Self>
std::int64_t TweenHandle<Self>::CompletedLoops() const {
    const auto node = Lock();
    return node ? node->CompletedLoops() : 0;
}

// Members are defined outside the header, so another handle type would fail to link without its
// own line here.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace engine
