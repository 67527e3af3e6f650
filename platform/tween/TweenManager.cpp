/*
 * Owns the running tweens and drives them once per frame. New nodes wait in pending_, and Update
 * moves them to active_, advances them in order and then drops those that were killed or joined a
 * sequence. Group operations share one path: a matcher picks nodes from both lists, Matching()
 * copies out strong pointers, and ForEach() applies the operation to that snapshot. The split
 * lists and the snapshot let callbacks create or kill tweens in the middle of a pass. Current()
 * decides which manager new tweens go to.
 */
#include "platform/tween/TweenManager.h"

#include "platform/engine/Runtime.h"
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "platform/tween/Sequence.h"
#include "platform/tween/SequenceTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/ValueTween.h"

namespace engine {

namespace {

void WriteToStandardError(const std::exception& error) {
    std::cerr << "[Tween] a callback failed and its tween was killed: " << error.what() << '\n';
}

}  // namespace

// Seeded from the system, so random draws differ between runs until SetRandomSeed is called.
TweenManager::TweenManager()
    : errorHandler_(WriteToStandardError), random_(std::random_device{}()) {}

TweenManager::~TweenManager() {
    // Sequences own their items; clearing the lists frees everything without callbacks.
    active_.clear();
    pending_.clear();
}

// Returned by reference so that TweenManagerScope can both read and replace the pointer.
TweenManager*& TweenManager::Installed() {
    static TweenManager* installed = nullptr;
    return installed;
}

TweenManager& TweenManager::ProcessWide() {
    static TweenManager manager;
    return manager;
}

TweenManager& TweenManager::Current() {
    // An installed scope wins even while an engine runs. A runtime being torn down is passed over,
    // so late tweens go to the process-wide manager rather than to a service that is going away.
    if (TweenManager* installed = Installed()) {
        return *installed;
    }
    // While an engine runs, its tweens belong to that run and die with it.
    if (Runtime* runtime = Runtime::TryCurrent(); runtime && !runtime->tearingDown()) {
        return runtime->Service<TweenService>().manager();
    }
    return ProcessWide();
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (updating_) {
        return;  // a callback calling Update again would advance its tweens twice
    }
    updating_ = true;
    active_.insert(active_.end(), std::make_move_iterator(pending_.begin()),
                   std::make_move_iterator(pending_.end()));
    // The moved-from entries are null pointers by now; left in the list, they would be
    // dereferenced by the next search or clean-up.
    pending_.clear();
    // By index: callbacks may create tweens (they go to pending_) but never reorder active_.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenNode> node = active_[i];
        if (!node->IsActive() || node->IsNested()) {
            continue;
        }
        // Tested here as well as in the node, because the node's Update returns before its own
        // test when paused or given a zero delta. A paused tween of a destroyed target is thus
        // still cleaned up.
        if (!node->TargetAlive()) {
            node->KillSilently();
            continue;
        }
        node->Update(node->IsUnscaled() ? unscaledDelta : scaledDelta);
    }
    Compact();
    updating_ = false;
}

void TweenManager::Compact() {
    const auto gone = [](const std::shared_ptr<TweenNode>& n) {
        return !n->IsActive() || n->IsNested();
    };
    // Nested nodes leave the list because their sequence owns them now. The order of the rest is
    // kept, which keeps later tweens writing last.
    std::erase_if(active_, gone);
    std::erase_if(pending_, gone);
}

Tween TweenManager::Add(std::unique_ptr<TweenValue> value, float duration) {
    auto node = std::make_shared<ValueTween>(*this, std::move(value), duration);
    // The list holds the lasting ownership, so a caller may drop the returned handle and the tween
    // still plays.
    pending_.push_back(node);
    return Tween(node);
}

Sequence TweenManager::AddSequence() {
    auto node = std::make_shared<SequenceTween>(*this);
    pending_.push_back(node);
    return Sequence(node);
}

TweenManager::NodeList TweenManager::Matching(
    const std::function<bool(const TweenNode&)>& match) const {
    NodeList found;
    // Both lists are searched, so a tween can be found in the same frame it was created. Active
    // nodes come first, which gives creation order.
    for (const NodeList* list : {&active_, &pending_}) {
        for (const auto& node : *list) {
            if (node->IsActive() && !node->IsNested() && match(*node)) {
                found.push_back(node);
            }
        }
    }
    return found;
}

namespace {

using Match = std::function<bool(const TweenNode&)>;

Match ByTarget(const void* target) {
    // Tweens without a target have a null key, so a null argument would match them all without the
    // first test.
    return [target](const TweenNode& n) { return target && n.TargetKey() == target; };
}

Match ById(const TweenId& id) {
    return [id](const TweenNode& n) {
        // Unnamed tweens hold monostate too and would equal an empty id. The type counts in the
        // comparison: the number 5 does not match the string "5".
        return !std::holds_alternative<std::monostate>(id) && n.Id() == id;
    };
}

bool Any(const TweenNode&) {
    return true;
}

// The matches are collected before the first one is touched, so callbacks run on the way
// may freely create or kill tweens.
template <class Operation>
int ForEach(const std::vector<std::shared_ptr<TweenNode>>& nodes, Operation operation) {
    for (const auto& node : nodes) {
        operation(*node);
    }
    // Counts matches, not effects: if three tweens match and the first one's OnKill kills the
    // second, the result is still 3.
    return static_cast<int>(nodes.size());
}

}  // namespace

int TweenManager::Kill(const void* target, bool complete) {
    return ForEach(Matching(ByTarget(target)), [complete](TweenNode& n) { n.Kill(complete); });
}

int TweenManager::KillById(const TweenId& id, bool complete) {
    return ForEach(Matching(ById(id)), [complete](TweenNode& n) { n.Kill(complete); });
}

int TweenManager::Complete(const void* target) {
    return ForEach(Matching(ByTarget(target)), [](TweenNode& n) { n.Complete(); });
}

int TweenManager::CompleteById(const TweenId& id) {
    return ForEach(Matching(ById(id)), [](TweenNode& n) { n.Complete(); });
}

int TweenManager::Pause(const void* target) {
    return ForEach(Matching(ByTarget(target)), [](TweenNode& n) { n.Pause(); });
}

int TweenManager::PauseById(const TweenId& id) {
    return ForEach(Matching(ById(id)), [](TweenNode& n) { n.Pause(); });
}

int TweenManager::Play(const void* target) {
    return ForEach(Matching(ByTarget(target)), [](TweenNode& n) { n.Play(); });
}

int TweenManager::PlayById(const TweenId& id) {
    return ForEach(Matching(ById(id)), [](TweenNode& n) { n.Play(); });
}

int TweenManager::KillAll(bool complete) {
    return ForEach(Matching(Any), [complete](TweenNode& n) { n.Kill(complete); });
}

bool TweenManager::IsTweening(const void* target) const {
    const Match match = ByTarget(target);
    // A tween whose target has died stays active until the next Update, so its target is tested
    // here too. Paused tweens count as tweening.
    return !Matching([&match](const TweenNode& n) { return match(n) && n.TargetAlive(); }).empty();
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(Matching(Any).size());
}

void TweenManager::SetErrorHandler(std::function<void(const std::exception&)> handler) {
    // An empty handler brings back the default, so there is something to call when an error is
    // reported.
    errorHandler_ = handler ? std::move(handler) : WriteToStandardError;
}

void TweenManager::ReportError(const std::exception& error) const {
    try {
        errorHandler_(error);
    } catch (...) {
        // A failing error handler must not take the frame down with it.
    }
}

}  // namespace engine
