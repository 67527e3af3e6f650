#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"

namespace engine {

class Component;

// A started routine: its coroutine frame, its owner and what it is waiting for.
struct CoroutineRecord {
    std::uint64_t id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<const LifeToken> ownerLife;
    std::uint64_t parent = 0;  // routine waiting for this one to finish
    bool running = false;
    bool stopRequested = false;
};

// Delayed calls by name and routine resumptions, run in the frame's timer phase: due entries
// in order of due time, then of scheduling. Entries die with their owner.
class Scheduler {
  public:
    struct Clocks {
        double gameTime = 0.0;
        double realTime = 0.0;
        std::int64_t frame = 0;
    };

    explicit Scheduler(const Clocks& clocks) : clocks_(clocks) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Invoke(Component& owner, std::string name, double delay, double period,
                std::function<void()> call);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    bool IsInvoking(const Component& owner) const;

    Coroutine Start(Component& owner, Routine routine, std::uint64_t parent = 0);
    void Stop(Coroutine routine);
    void StopAll(const Component& owner);
    bool IsRunning(Coroutine routine) const { return records_.count(routine.id) != 0; }
    std::size_t runningCount() const { return records_.size(); }

    // Called by an awaiting routine (see Coroutine.h); false resumes it at once.
    bool Suspend(Routine::Handle handle, WaitCondition condition);
    bool StartNested(Routine::Handle caller, Routine::Handle child);

    // Frame phases.
    void RunDue();         // delayed calls and routine waits that are due
    void RunEndOfFrame();  // routines waiting for the end of the frame

    // Drops everything owned by dead owners (after destruction) and every routine frame.
    void Clear();

  private:
    enum class Clock { Game, Real, Frame, Until, EndOfFrame, Now };
    struct Entry {
        std::uint64_t seq = 0;
        Clock clock = Clock::Game;
        double due = 0.0;
        std::int64_t notBeforeFrame = 0;
        std::function<bool()> until;
        Component* owner = nullptr;
        std::shared_ptr<const LifeToken> ownerLife;
        std::string name;
        double period = -1.0;  // repeating when >= 0
        std::function<void()> call;
        std::uint64_t coroutine = 0;  // resume this routine instead of calling
        bool cancelled = false;
    };

    bool IsReady(const Entry& e) const;
    double SortKey(const Entry& e) const;
    void Run(Entry& e);
    void Resume(std::uint64_t id);
    void Finish(std::uint64_t id);
    void AddResume(std::uint64_t id, Clock clock, double due, std::function<bool()> until = {});
    void Prune();

    const Clocks& clocks_;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t nextCoroutine_ = 1;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::uint64_t, CoroutineRecord> records_;
};

}  // namespace engine
