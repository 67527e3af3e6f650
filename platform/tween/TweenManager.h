#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/tween/TweenId.h"
#include "platform/tween/TweenValue.h"

namespace engine {

class Tween;
class Sequence;
class TweenNode;

// Runs every tween of one engine runtime. The frame loop calls Update once per frame in its
// tween phase; tweens advance in creation order, so of two tweens on one property the later
// one writes last. Main thread only.
class TweenManager {
  public:
    TweenManager();
    // Drops every tween without running callbacks; handles read as dead afterwards.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager that creation functions and static helpers use: the innermost installed
    // TweenManagerScope, else the running engine's (see TweenService), else a process-wide one.
    static TweenManager& Current();

    // Advances each tween by the scaled or unscaled delta, as it chose. Tweens created before
    // this call take part; tweens created during it first move in the next call. A delta of
    // zero (time scale 0) leaves those tweens wholly untouched, not even started.
    void Update(float scaledDelta, float unscaledDelta);

    // A new tween of `value`; it is first advanced by the next Update.
    Tween Add(std::unique_ptr<TweenValue> value, float duration);
    Sequence AddSequence();

    // Operations on every tween (not those inside a sequence) with that target or id; each
    // returns how many tweens it reached. A null target and an empty id match nothing.
    int Kill(const void* target, bool complete = false);
    template <std::size_t N>
    int Kill(const char (&)[N], bool = false) = delete;  // a name is an id: use KillById
    int KillById(const TweenId& id, bool complete = false);
    int Complete(const void* target);
    int CompleteById(const TweenId& id);
    int Pause(const void* target);
    int PauseById(const TweenId& id);
    int Play(const void* target);
    int PlayById(const TweenId& id);
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    // Live tweens, not counting those inside sequences.
    int ActiveCount() const;

    // Receives what a throwing callback threw; that tween is killed, the others run on.
    // By default the message goes to standard error.
    void SetErrorHandler(std::function<void(const std::exception&)> handler);
    void ReportError(const std::exception& error) const;

    // Seeds the generator that shakes draw their own seeds from.
    void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }
    std::uint32_t NextSeed() { return static_cast<std::uint32_t>(random_()); }

  private:
    friend class TweenManagerScope;
    static TweenManager*& Installed();

    using NodeList = std::vector<std::shared_ptr<TweenNode>>;
    NodeList Matching(const std::function<bool(const TweenNode&)>& match) const;
    static TweenManager& ProcessWide();
    void Compact();

    NodeList active_;
    NodeList pending_;  // created since the last Update began
    bool updating_ = false;
    std::function<void(const std::exception&)> errorHandler_;
    std::mt19937 random_;
};

}  // namespace engine
