/*
 * Runs the delayed calls and coroutines of components from one list of entries. A delayed call is
 * an entry whose coroutine is 0; a coroutine has a record that owns its handle, and an entry while
 * it waits for a time, a frame or a condition. RunDue and RunEndOfFrame pick the entries that are
 * ready and resume the routines, which come back through Suspend or StartNested when they wait
 * again, or end in Finish. Cancelling only marks an entry, and Prune removes it later, so pointers
 * to entries stay valid while calls run. Entries and records hold their owner's life token, which
 * is checked before its code is run.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SafeCall.h"

namespace engine {

namespace {
// Due times are compared with a little slack so that a delay of 0.5 s scheduled at t = 0.1
// is due at the frame whose accumulated time reads 0.6 even with rounding.
constexpr double kSlack = 1e-9;

// A missing token counts as dead.
bool Alive(const std::shared_ptr<const LifeToken>& life) {
    return life && life->alive;
}
}  // namespace

Scheduler::~Scheduler() {
    Clear();
}

// A negative delay counts as 0. A negative period means a single call; 0 or more repeats, as Run
// decides.
void Scheduler::Invoke(Component& owner, std::string name, double delay, double period,
                       std::function<void()> call) {
    auto e = std::make_unique<Entry>();
    e->seq = nextSeq_++;
    e->clock = Clock::Game;
    e->due = clocks_.gameTime + std::max(0.0, delay);
    e->owner = &owner;
    e->ownerLife = owner.lifeToken();
    e->name = std::move(name);
    e->period = period;
    e->call = std::move(call);
    entries_.push_back(std::move(e));
}

// Marks each matching call, not just the first. Routine waits share the list, and the test for
// coroutine 0 leaves them alone.
void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& e : entries_) {
        if (e->owner == &owner && e->coroutine == 0 && e->name == name) {
            e->cancelled = true;
        }
    }
}

void Scheduler::CancelInvokes(const Component& owner) {
    for (auto& e : entries_) {
        if (e->owner == &owner && e->coroutine == 0) {
            e->cancelled = true;
        }
    }
}

// Cancelled entries stay in the list until Prune, so they have to be skipped here. A single call
// that is running is already marked and no longer counts.
bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return !e->cancelled && e->owner == &owner && e->coroutine == 0 && e->name == name &&
               Alive(e->ownerLife);
    });
}

bool Scheduler::IsInvoking(const Component& owner) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return !e->cancelled && e->owner == &owner && e->coroutine == 0 && Alive(e->ownerLife);
    });
}

// Takes over the routine's handle and runs it up to its first wait before returning, so the
// routine may be finished by the time the caller has the id. A parent of 0 means that no routine
// waits for this one.
Coroutine Scheduler::Start(Component& owner, Routine routine, std::uint64_t parent) {
    Routine::Handle h = routine.release();
    if (!h) {
        return {};
    }
    const std::uint64_t id = nextCoroutine_++;
    CoroutineRecord& r = records_[id];
    r.id = id;
    r.handle = h;
    r.owner = &owner;
    r.ownerLife = owner.lifeToken();
    r.parent = parent;
    // The promise leads back to the record, which is how Suspend and StartNested learn whose wait
    // it is.
    h.promise().record = &r;
    Resume(id);
    return Coroutine{id};
}

void Scheduler::Stop(Coroutine routine) {
    const auto it = records_.find(routine.id);
    if (it == records_.end()) {
        return;
    }
    if (it->second.running) {
        // A running routine is on the call stack, often because it stops itself, and its frame
        // can't be destroyed under it. Resume finishes it afterwards.
        it->second.stopRequested = true;  // destroyed once it suspends
        return;
    }
    Finish(routine.id);
}

void Scheduler::StopAll(const Component& owner) {
    if (records_.empty()) {
        return;  // the common case of every deactivation and destruction
    }
    // Stop erases from records_, so the ids are collected first. Sorting them stops the routines
    // in the order they were started, whatever the order of the map.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, r] : records_) {
        if (r.owner == &owner) {
            ids.push_back(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    for (const std::uint64_t id : ids) {
        Stop(Coroutine{id});
    }
}

// True leaves the routine suspended, with an entry to wake it; false lets it go straight on, which
// happens when an Until condition already holds. Times become absolute here: 0.5 s asked for at
// game time 2.0 is due at 2.5.
bool Scheduler::Suspend(Routine::Handle h, WaitCondition c) {
    CoroutineRecord* r = h.promise().record;
    if (!r) {
        throw std::logic_error("a routine must be started with StartCoroutine before it waits");
    }
    switch (c.kind) {
        case WaitCondition::Kind::NextFrame:
            AddResume(r->id, Clock::Frame, 0.0);
            break;
        case WaitCondition::Kind::GameSeconds:
            AddResume(r->id, Clock::Game, clocks_.gameTime + std::max(0.0, c.seconds));
            break;
        case WaitCondition::Kind::RealSeconds:
            AddResume(r->id, Clock::Real, clocks_.realTime + std::max(0.0, c.seconds));
            break;
        case WaitCondition::Kind::Until:
            if (c.predicate && c.predicate()) {
                return false;
            }
            AddResume(r->id, Clock::Until, 0.0, std::move(c.predicate));
            break;
        case WaitCondition::Kind::EndOfFrame:
            AddResume(r->id, Clock::EndOfFrame, 0.0);
            break;
    }
    return true;
}

// Owns the child handle from here on: it is either destroyed or passed to Start. False tells the
// caller not to wait.
bool Scheduler::StartNested(Routine::Handle caller, Routine::Handle child) {
    CoroutineRecord* parent = caller.promise().record;
    if (!parent || !Alive(parent->ownerLife)) {
        child.destroy();
        return false;
    }
    const std::uint64_t parentId = parent->id;
    const Coroutine started = Start(*parent->owner, Routine(child), parentId);
    // Finished within its first segment: the caller goes straight on.
    return records_.count(started.id) != 0;
}

void Scheduler::AddResume(std::uint64_t id, Clock clock, double due, std::function<bool()> until) {
    const CoroutineRecord& r = records_.at(id);
    auto e = std::make_unique<Entry>();
    e->seq = nextSeq_++;
    e->clock = clock;
    e->due = due;
    // A wait begun in frame 10 can end in frame 11 at the earliest. Clock::Now ignores this, so a
    // caller woken by its child goes on in the same phase.
    e->notBeforeFrame = clocks_.frame + 1;
    e->until = std::move(until);
    e->owner = r.owner;
    e->ownerLife = r.ownerLife;
    e->coroutine = id;
    entries_.push_back(std::move(e));
}

bool Scheduler::IsReady(const Entry& e) const {
    switch (e.clock) {
        case Clock::Game:
            // Routine waits last at least one frame; delayed calls may run in the same frame.
            return clocks_.gameTime + kSlack >= e.due &&
                   (e.coroutine == 0 || clocks_.frame >= e.notBeforeFrame);
        case Clock::Real:
            return clocks_.realTime + kSlack >= e.due && clocks_.frame >= e.notBeforeFrame;
        case Clock::Frame:
            return clocks_.frame >= e.notBeforeFrame;
        case Clock::Until:
            return clocks_.frame >= e.notBeforeFrame && e.until && e.until();
        case Clock::Now:
            return true;
        // These entries are left to RunEndOfFrame, which doesn't ask IsReady.
        case Clock::EndOfFrame:
            return false;
    }
    return false;
}

// Timed entries sort by when they fell due and the rest by the current game time. At time 1.0, a
// call due at 0.95 runs before one due at 0.98, and both before a routine that waited for the
// frame.
double Scheduler::SortKey(const Entry& e) const {
    return e.clock == Clock::Game ? e.due : clocks_.gameTime;
}

void Scheduler::RunDue() {
    if (entries_.empty()) {
        return;
    }
    // Nested routines that finish resume their callers in the same phase, hence the loop.
    for (int round = 0; round < 64; ++round) {
        std::vector<Entry*> ready;
        for (auto& e : entries_) {
            if (e->cancelled) {
                continue;
            }
            if (!Alive(e->ownerLife)) {
                e->cancelled = true;
                continue;
            }
            bool isReady = false;
            try {
                isReady = IsReady(*e);
            } catch (...) {
                Debug::LogCaughtException("WaitUntil");
                // A predicate that throws ends the routine waiting on it; the other entries are
                // still looked at.
                e->cancelled = true;
                if (e->coroutine) {
                    Stop(Coroutine{e->coroutine});
                }
            }
            if (isReady) {
                ready.push_back(e.get());
            }
        }
        if (ready.empty()) {
            break;
        }
        std::stable_sort(ready.begin(), ready.end(), [this](const Entry* a, const Entry* b) {
            const double ka = SortKey(*a), kb = SortKey(*b);
            return ka != kb ? ka < kb : a->seq < b->seq;
        });
        for (Entry* e : ready) {
            // Checked again because an entry that ran earlier in this round may have cancelled
            // this one or destroyed its owner.
            if (!e->cancelled && Alive(e->ownerLife)) {
                Run(*e);
            }
        }
        Prune();
        const bool more = std::any_of(entries_.begin(), entries_.end(), [](const auto& e) {
            return !e->cancelled && e->clock == Clock::Now;
        });
        if (!more) {
            break;
        }
    }
    Prune();
}

void Scheduler::RunEndOfFrame() {
    if (entries_.empty()) {
        return;
    }
    // The ids are gathered before anything is resumed, because a routine may add entries. One that
    // waits for the end of the frame again gets a new entry, which the next call picks up.
    std::vector<std::uint64_t> due;
    for (auto& e : entries_) {
        if (!e->cancelled && e->clock == Clock::EndOfFrame) {
            e->cancelled = true;
            if (Alive(e->ownerLife)) {
                due.push_back(e->coroutine);
            }
        }
    }
    for (const std::uint64_t id : due) {
        Resume(id);
    }
    Prune();
}

void Scheduler::Run(Entry& e) {
    if (e.coroutine) {
        // Marked first: this wait is over, and the routine adds a fresh entry if it waits again.
        e.cancelled = true;
        Resume(e.coroutine);
        return;
    }
    if (e.period >= 0.0) {
        // Counted from the due time and not from now, so late frames don't add up. A call due at
        // 1.0 with a period of 0.5 that runs at 1.02 is next due at 1.5.
        e.due += e.period;
    } else {
        e.cancelled = true;
    }
    // Copy: the call may cancel or schedule entries, or destroy its owner.
    const std::function<void()> call = e.call;
    try {
        if (call) {
            call();
        }
    } catch (...) {
        Debug::LogCaughtException("Invoke " + e.name);
    }
}

// Runs one segment of the routine, up to its next wait or its end. An id that is gone is ignored,
// since a routine can be stopped between being picked and being resumed.
void Scheduler::Resume(std::uint64_t id) {
    auto it = records_.find(id);
    if (it == records_.end()) {
        return;
    }
    CoroutineRecord& r = it->second;
    if (!Alive(r.ownerLife)) {
        Finish(id);
        return;
    }
    r.running = true;
    r.handle.resume();
    it = records_.find(id);  // the routine may have started others (rehash)
    CoroutineRecord& after = it->second;
    after.running = false;
    // The exception was kept in the promise. It is thrown again inside SafeCall so that it doesn't
    // reach the loop that resumes the other routines.
    if (after.handle.promise().error) {
        SafeCall("Coroutine", [&] { std::rethrow_exception(after.handle.promise().error); });
        Finish(id);
        return;
    }
    if (after.handle.done() || after.stopRequested) {
        Finish(id);
    }
}

void Scheduler::Finish(std::uint64_t id) {
    auto it = records_.find(id);
    if (it == records_.end()) {
        return;
    }
    // Both values are read before the handle and the record are gone.
    const std::uint64_t parent = it->second.parent;
    const bool completed = it->second.handle.done() && !it->second.stopRequested;
    it->second.handle.destroy();
    records_.erase(it);
    for (auto& e : entries_) {
        if (e->coroutine == id) {
            e->cancelled = true;
        }
    }
    const auto waiting = records_.find(parent);
    // A stopped child doesn't wake its caller. A caller that is still running is inside
    // StartNested, which sees that the child has ended and returns false, so an entry here would
    // resume it twice.
    if (completed && parent && waiting != records_.end() && !waiting->second.running) {
        AddResume(parent, Clock::Now, 0.0);
    }
}

void Scheduler::Prune() {
    std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
}

// Destroys the frames without Finish, so no callers are woken. Each id is looked up again because
// destroying one frame runs destructors that may stop other routines.
void Scheduler::Clear() {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, r] : records_) {
        ids.push_back(id);
    }
    for (const std::uint64_t id : ids) {
        auto it = records_.find(id);
        if (it != records_.end()) {
            it->second.handle.destroy();
            records_.erase(it);
        }
    }
    entries_.clear();
}

namespace detail {
bool SuspendRoutine(Routine::Handle h, WaitCondition condition) {
    return Runtime::Current().scheduler().Suspend(h, std::move(condition));
}
}  // namespace detail

// Gives up the handle to the scheduler, which then decides when the frame is destroyed. Returning
// false resumes the caller at once.
bool Routine::await_suspend(Handle caller) {
    return Runtime::Current().scheduler().StartNested(caller, release());
}

}  // namespace engine
