/*
 * Moves one tween along its timeline of delay and loops, and runs its callbacks in order. Outside
 * calls pass through Controllable() and Guarded(); Update and Complete then reach AdvanceTo(),
 * which starts the tween when due and lets RunLoops() play loop by loop, while FinishLoop() closes
 * each one. RewindTo() is the way back and writes values only. Callbacks may restart, complete or
 * kill the very tween being advanced, so those jumps change generation_, and a pass compares it
 * with the value it began with and stops once they differ. Sequences call AdvanceTo() and
 * RewindTo() directly.
 */
#include "platform/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/tween/TweenManager.h"

namespace engine {

TweenNode::TweenNode(TweenManager& manager) : manager_(&manager) {}

TweenNode::~TweenNode() = default;

void TweenNode::SetDelay(float seconds) {
    // Negative values and NaN fail the comparison and become no delay.
    delay_ = seconds > 0.0f ? seconds : 0.0;
}

void TweenNode::SetLoops(int loops, LoopType type) {
    // Any negative count means endless and 0 becomes 1, so the rest of the code never meets a
    // limit of zero loops.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
}

void TweenNode::SetTarget(const void* key, std::shared_ptr<const LifeToken> life) {
    targetKey_ = key;
    targetLife_ = std::move(life);
}

void TweenNode::SetCallback(TweenEvent event, TweenCallback callback) {
    callbacks_[static_cast<std::size_t>(event)] =
        callback ? std::make_shared<const TweenCallback>(std::move(callback)) : nullptr;
}

// Asking has a side effect: a tween whose target is gone is killed on the spot.
bool TweenNode::Controllable() {
    if (killed_ || nested_) {
        return false;
    }
    if (!TargetAlive()) {
        KillSilently();
        return false;
    }
    return true;
}

void TweenNode::Update(float delta) {
    // Written as a negated comparison so that a NaN delta is refused along with zero and negative
    // ones.
    if (!(delta > 0.0f) || !IsPlaying() || !Controllable()) {
        return;
    }
    Guarded([&] { AdvanceTo(position_ + delta, true); });
}

void TweenNode::Complete() {
    if (Controllable()) {
        Guarded([this] { CompleteNow(); });
    }
}

void TweenNode::Kill(bool complete) {
    if (!Controllable()) {
        return;
    }
    Guarded([&] {
        if (complete) {
            CompleteNow();
        }
        // With auto-kill on, completing has already killed the tween; this call then returns at
        // once, so OnKill runs a single time.
        KillNotifying();
    });
}

void TweenNode::Play() {
    // A completed tween has nothing left to play and must be restarted or rewound first.
    if (!killed_ && !complete_) {
        playing_ = true;
    }
}

void TweenNode::Restart(bool includeDelay) {
    if (!Controllable()) {
        return;
    }
    Guarded([&] {
        ResetToStart();
        if (!includeDelay) {
            // Places the tween at the end of its delay but not started: with a delay of 2 and a
            // step of 0.1, the next Update aims at 2.1 and starts at once, OnStart included.
            position_ = delay_;
        }
        playing_ = true;
    });
}

void TweenNode::Rewind() {
    if (!Controllable()) {
        return;
    }
    Guarded([this] {
        ResetToStart();
        playing_ = false;
    });
}

void TweenNode::From(bool relative) {
    (void)relative;
}

void TweenNode::KillSilently() {
    if (killed_) {
        return;
    }
    killed_ = true;
    playing_ = false;
    // Makes a pass still on the call stack stop at its next generation check.
    ++generation_;
    OnKilled();
}

void TweenNode::KillNotifying() {
    if (killed_) {
        return;
    }
    // The tween is dead before OnKill runs, so killing it again from that callback does nothing.
    KillSilently();
    if (const auto callback = callbacks_[static_cast<std::size_t>(TweenEvent::Kill)]) {
        (*callback)();
    }
}

void TweenNode::ResetToStart() {
    RewindTo(0.0);
    complete_ = false;
    // Drops the limit set when an endless tween was completed, so a restart makes it endless
    // again.
    stopAfterLoops_ = 0;
}

void TweenNode::CompleteNow() {
    if (complete_) {
        return;
    }
    ++generation_;
    // An endless tween has no last loop; completing it ends the loop it is in.
    if (LoopLimit() < 0) {
        // With 4 loops done the limit becomes 5, and FullDuration() then ends exactly at the close
        // of the current loop.
        stopAfterLoops_ = completedLoops_ + 1;
    }
    AdvanceTo(FullDuration(), true);
}

LoopIndex TweenNode::LoopLimit() const {
    if (stopAfterLoops_ > 0) {
        return stopAfterLoops_;
    }
    if (loops_ < 0) {
        return nested_ ? 1 : -1;
    }
    return loops_;
}

double TweenNode::FullDuration() const {
    // A delay of 1 and three loops of 2 give 7. An endless tween outside a sequence counts as one
    // loop here until completion sets a limit.
    return delay_ + LoopDuration() * static_cast<double>(std::max<LoopIndex>(1, LoopLimit()));
}

double TweenNode::Elapsed(bool includeLoops) const {
    if (!started_) {
        return 0.0;
    }
    return includeLoops ? std::max(0.0, position_ - delay_) : loopTime_;
}

double TweenNode::Duration(bool includeLoops) const {
    const double loop = LoopDuration();
    if (!includeLoops) {
        return loop;
    }
    // Uses the configured count, so an endless tween reads infinite even in a sequence that plays
    // it once.
    return loops_ < 0 ? std::numeric_limits<double>::infinity() : loop * loops_;
}

bool TweenNode::TakeFreshLoop() {
    return std::exchange(freshLoop_, false);
}

bool TweenNode::Notify(TweenEvent event, bool fire, std::uint64_t generation) {
    if (fire) {
        // A copy, so that a callback may replace itself while it runs.
        if (const auto callback = callbacks_[static_cast<std::size_t>(event)]) {
            (*callback)();
        }
    }
    // False means the callback moved or killed the tween, and the caller must leave without
    // touching its state.
    return generation_ == generation;
}

void TweenNode::AdvanceTo(double target, bool fire) {
    if (killed_ || complete_) {
        return;
    }
    // Repeated here because a sequence advances its items without passing through Controllable().
    if (!TargetAlive()) {
        KillSilently();
        return;
    }
    // Taken before the start, so that a restart or kill made from OnStart is noticed too.
    const std::uint64_t generation = generation_;
    if (!started_) {
        if (!BeginIfDue(target, fire, generation)) {
            return;
        }
    } else if (target <= position_) {
        return;
    }
    RunLoops(target, fire, generation);
}

bool TweenNode::BeginIfDue(double target, bool fire, std::uint64_t generation) {
    if (target < delay_) {
        position_ = std::max(position_, target);
        return false;
    }
    started_ = true;
    position_ = delay_;
    loopTime_ = 0.0;
    completedLoops_ = 0;
    freshLoop_ = true;
    // Start values are read once in the tween's life; a restart runs OnStart again but reuses
    // them.
    if (!captured_) {
        captured_ = true;
        CaptureStart();
    }
    return Notify(TweenEvent::Start, fire, generation);
}

void TweenNode::RunLoops(double target, bool fire, std::uint64_t generation) {
    const double loop = LoopDuration();
    const LoopIndex limit = LoopLimit();
    // Example: delay 1, loops of 2, three loops, target 6. Then t is 5: loops 0 and 1 play to
    // their ends at 2 and 4, and loop 2 is rendered from 0 to 1.
    double t = target - delay_;
    if (limit >= 0) {
        // The exact end, not a difference that may round just short of it.
        const double all = loop * static_cast<double>(limit);
        t = target >= FullDuration() ? all : std::min(t, all);
    }
    SkipSurplusLoops(t, loop);
    while (true) {
        const double loopStart = static_cast<double>(completedLoops_) * loop;
        const double loopEnd = static_cast<double>(completedLoops_ + 1) * loop;
        if (t < loopEnd) {
            // Rounding of the absolute time could land slightly before the current loop time, and
            // a forward pass must not step back.
            const double to = std::max(loopTime_, t - loopStart);
            RenderRange(loopTime_, to, completedLoops_, fire);
            if (generation_ != generation) {
                return;
            }
            loopTime_ = to;
            position_ = std::max(position_, delay_ + t);
            Notify(TweenEvent::Update, fire, generation);
            return;
        }
        RenderRange(loopTime_, loop, completedLoops_, fire);
        if (generation_ != generation) {
            return;
        }
        // Counted before the callbacks run, so OnStepComplete sees the loop that just ended
        // included.
        ++completedLoops_;
        loopTime_ = 0.0;
        position_ = delay_ + loopEnd;
        if (!FinishLoop(fire, generation)) {
            return;
        }
        if (loop <= 0.0) {
            // An endless loop of no length: one loop per pass, never a hang.
            Notify(TweenEvent::Update, fire, generation);
            return;
        }
    }
}

// One step over a vast number of very short loops plays only the last of them one by one;
// the others pass without their step callbacks, instead of freezing the frame. An even number
// is skipped, so that a yoyo keeps its direction.
void TweenNode::SkipSurplusLoops(double t, double loop) {
    constexpr double kMaxLoopsPerStep = 1000.0;
    if (loop <= 0.0) {
        return;
    }
    // Example: t 1001.5 and loops of 0.5 from the start give 2003 loops ahead. The surplus of 1003
    // is made even, so 1002 are skipped and 1001 are played.
    const double ahead = std::floor(t / loop) - static_cast<double>(completedLoops_);
    if (ahead <= kMaxLoopsPerStep) {
        return;
    }
    // The cap keeps the conversion within the range of a 64-bit integer.
    auto skip = static_cast<LoopIndex>(std::min(ahead - kMaxLoopsPerStep, 1e15));
    skip -= skip % 2;
    completedLoops_ += skip;
    loopTime_ = 0.0;
    RenderState(0.0, completedLoops_);
    freshLoop_ = true;
}

// Runs the callbacks of a loop that just ended; true when the next loop should be played.
bool TweenNode::FinishLoop(bool fire, std::uint64_t generation) {
    // Read afresh at each loop end, so a SetLoops made by a callback takes effect here.
    const LoopIndex limit = LoopLimit();
    if (limit < 0 || completedLoops_ < limit) {
        if (!Notify(TweenEvent::StepComplete, fire, generation)) {
            return false;
        }
        PrepareLoop(completedLoops_);
        freshLoop_ = true;
        return generation_ == generation;
    }
    // Complete before the last callbacks run, so that one of them completing the tween
    // again finds nothing left to do instead of cutting this completion short.
    loopTime_ = LoopDuration();
    complete_ = true;
    playing_ = false;
    // A callback that restarts or kills the tween ends this chain, auto-kill included, so a tween
    // restarted from OnComplete lives on.
    if (!Notify(TweenEvent::Update, fire, generation) ||
        !Notify(TweenEvent::StepComplete, fire, generation) ||
        !Notify(TweenEvent::Complete, fire, generation)) {
        return false;
    }
    // Nested items stay alive because their sequence may rewind and replay them.
    if (autoKill_ && !nested_) {
        KillNotifying();
    }
    return false;
}

void TweenNode::RewindTo(double target) {
    target = std::max(0.0, target);
    // Moving back only; at the very start, a started tween is reset to before its start.
    if (target >= position_ && !(started_ && target <= delay_)) {
        return;
    }
    if (!TargetAlive()) {
        KillSilently();
        return;
    }
    ++generation_;
    complete_ = false;
    position_ = target;
    if (nested_) {
        playing_ = true;  // an item replayed by its sequence is running again
    }
    if (target <= delay_ || !captured_) {
        started_ = false;
        completedLoops_ = 0;
        loopTime_ = 0.0;
        // Without captured start values nothing was ever written, so there is nothing to put back.
        if (captured_) {
            RenderUnstarted();
        }
        return;
    }
    const double loop = LoopDuration();
    const LoopIndex limit = LoopLimit();
    const double t = target - delay_;
    // Example: delay 1, loops of 2, target 4. Then t is 3, which is loop 1 at loop time 1.
    auto index = static_cast<LoopIndex>(loop > 0.0 ? std::min(std::floor(t / loop), 1e15) : 0.0);
    if (limit >= 0) {
        // At the very end the division yields the loop after the last; this keeps the last one, at
        // its full length.
        index = std::min(index, limit - 1);
    }
    started_ = true;
    completedLoops_ = std::max<LoopIndex>(0, index);
    loopTime_ = std::clamp(t - static_cast<double>(completedLoops_) * loop, 0.0, loop);
    RenderState(loopTime_, completedLoops_);
}

void TweenNode::Fail(const std::exception& error) {
    // Killed before the report, so the handler finds the tween dead. OnKill does not run.
    KillSilently();
    manager_->ReportError(error);
}

void TweenNode::FailUnknown() {
    // Wrapped so that the error handler can rely on receiving a std::exception.
    Fail(std::runtime_error("a tween callback threw a non-exception"));
}

}  // namespace engine
