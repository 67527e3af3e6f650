#pragma once
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/tween/EaseCurve.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenId.h"

namespace engine {

class TweenManager;

using TweenCallback = std::function<void()>;

// Loops are counted in 64 bits: an endless tween of very short loops must not overflow.
using LoopIndex = std::int64_t;

enum class TweenEvent { Start, Update, StepComplete, Complete, Kill };

// One running tween or sequence: its settings, its place on its own timeline (delay, then the
// loops) and its callbacks. Owned by the manager, or by the sequence it was added to; callers
// reach it only through weak handles.
//
// Timeline positions are in seconds from the start of the delay, kept in double so that long
// endless loops do not lose precision.
class TweenNode {
  public:
    explicit TweenNode(TweenManager& manager);
    virtual ~TweenNode();
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    // Settings.
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);
    void SetEase(EaseCurve ease) { ease_ = std::move(ease); }
    void SetRelative(bool relative) { relative_ = relative; }
    void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetId(TweenId id) { id_ = std::move(id); }
    void SetTarget(const void* key, std::shared_ptr<const LifeToken> life);
    void SetCallback(TweenEvent event, TweenCallback callback);

    // Control. Ignored once killed, and on a tween inside a sequence (the sequence drives it).
    // Any of them finding the target destroyed kills the tween silently instead.
    void Update(float delta);
    void Complete();
    void Kill(bool complete);
    void Pause() { playing_ = false; }
    void Play();
    void Restart(bool includeDelay);
    void Rewind();
    // Starts from the given value towards the current one; see ValueTween.
    virtual void From(bool relative);
    // Killing without a single callback: for destroyed targets and failed callbacks.
    void KillSilently();

    // State.
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsNested() const { return nested_; }
    bool IsUnscaled() const { return unscaled_; }
    bool TargetAlive() const { return !targetLife_ || targetLife_->alive; }
    const void* TargetKey() const { return targetKey_; }
    const TweenId& Id() const { return id_; }
    LoopIndex CompletedLoops() const { return completedLoops_; }
    // Time since the delay ended, in all loops or in the current one.
    double Elapsed(bool includeLoops) const;
    // Length of one loop, or of all loops (infinite when endless); the delay is not included.
    double Duration(bool includeLoops) const;

    // For sequences.
    // Only a tween of the same manager that has never started and belongs to no sequence.
    bool CanJoin(const TweenNode& sequence) const {
        return !killed_ && !nested_ && !captured_ && manager_ == sequence.manager_;
    }
    void MarkNested() { nested_ = true; }
    // Delay plus all loops; an endless tween inside a sequence plays one loop.
    double FullDuration() const;
    // Moves forward to `position`, writing values and, when `fire`, running callbacks.
    void AdvanceTo(double position, bool fire);
    // Moves back to `position`, writing values only; a later forward pass runs callbacks again.
    void RewindTo(double position);

  protected:
    virtual double LoopDuration() const = 0;
    // The moment the delay has passed for the first time: read start values.
    virtual void CaptureStart() = 0;
    // Forward from loop-local time `from` to `to` within loop `loop`.
    virtual void RenderRange(double from, double to, LoopIndex loop, bool fire) = 0;
    // The values-only state at loop-local time `at` of loop `loop`.
    virtual void RenderState(double at, LoopIndex loop) = 0;
    // The state before the tween started.
    virtual void RenderUnstarted() = 0;
    // A new loop begins (not the first).
    virtual void PrepareLoop(LoopIndex loop) { (void)loop; }
    virtual void OnKilled() {}

    const EaseCurve& ease() const { return ease_; }
    LoopType loopType() const { return loopType_; }
    bool relative() const { return relative_; }
    bool captured() const { return captured_; }
    void MarkCaptured() { captured_ = true; }
    bool IsKilled() const { return killed_; }
    std::uint64_t Generation() const { return generation_; }
    // True once, at the first render of a fresh loop: its time-zero moments are still due.
    bool TakeFreshLoop();
    // Runs an operation that may reach user code: a throw is reported to the manager's error
    // handler and kills this tween, and nothing escapes to the caller.
    template <class Action>
    void Guarded(Action&& action) {
        try {
            action();
        } catch (const std::exception& error) {
            Fail(error);
        } catch (...) {
            FailUnknown();
        }
    }

  private:
    bool Controllable();
    LoopIndex LoopLimit() const;
    bool BeginIfDue(double target, bool fire, std::uint64_t generation);
    void RunLoops(double target, bool fire, std::uint64_t generation);
    void SkipSurplusLoops(double t, double loop);
    bool FinishLoop(bool fire, std::uint64_t generation);
    void CompleteNow();
    void KillNotifying();
    void ResetToStart();
    bool Notify(TweenEvent event, bool fire, std::uint64_t generation);
    void Fail(const std::exception& error);
    void FailUnknown();

    TweenManager* manager_;  // never null: nodes do not outlive their manager

    double delay_ = 0.0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    EaseCurve ease_;
    bool relative_ = false;
    bool autoKill_ = true;
    bool unscaled_ = false;
    TweenId id_;
    const void* targetKey_ = nullptr;
    std::shared_ptr<const LifeToken> targetLife_;
    // Shared so that a callback replacing itself keeps running to its end.
    std::array<std::shared_ptr<const TweenCallback>, 5> callbacks_;

    double position_ = 0.0;
    // Time within the current loop, kept apart from `position_` so that a fresh loop starts at
    // exactly zero whatever the rounding of the absolute position.
    double loopTime_ = 0.0;
    LoopIndex completedLoops_ = 0;
    LoopIndex stopAfterLoops_ = 0;  // set when an endless tween is completed
    // Changes on every jump made from outside (complete, kill, restart, rewind), so that a
    // pass interrupted by its own callbacks stops instead of carrying on from stale state.
    std::uint64_t generation_ = 0;
    bool captured_ = false;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool playing_ = true;
    bool nested_ = false;
    bool freshLoop_ = false;
};

}  // namespace engine
