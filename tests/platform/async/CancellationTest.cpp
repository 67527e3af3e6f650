// Cancellation sources and tokens, and cancelled waits.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/CancellationSource.h"
#include "platform/async/Delay.h"
#include "platform/async/OperationCanceledError.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScheduler.h"
#include "tests/platform/async/AsyncTestSupport.h"

using namespace engine;
using asynctest::Journal;

namespace {

class CancellationTest : public asynctest::AsyncTest {};

// The coroutine keeps its own copy of the token but only a pointer to the journal, so the journal
// must outlive the wait.
Task<> WaitThenNote(double seconds, CancellationToken token, Journal* journal) {
    co_await Delay(seconds, DelayClock::RealTime, token);
    journal->Note("elapsed");
}

TEST_F(CancellationTest, ACancelledDelayEndsItsTaskAtTheNextAsyncPhase) {
    for (const bool fromWorker : {false, true}) {
        SCOPED_TRACE(fromWorker ? "cancelled on a worker thread" : "cancelled on the main thread");
        Journal journal;
        CancellationSource cts;
        Task<> task = WaitThenNote(10.0, cts.Token(), &journal);
        // Lets the wait go through ordinary checks first, so that the cancel meets a wait already
        // in progress.
        Frames(2);
        if (fromWorker) {
            // Copies of a source share one state, so cancelling the copy cancels the token given
            // to the task. The join makes sure that Cancel has finished before the checks below.
            std::thread([cts]() mutable { cts.Cancel(); }).join();
        } else {
            cts.Cancel();
        }
        // Cancel does not resume the task itself, whichever thread calls it; the task ends inside
        // the next frame.
        EXPECT_FALSE(task.IsCompleted()) << "the wait notices at its next check";
        Frames(1);
        ASSERT_TRUE(task.IsCanceled());
        EXPECT_THROW(task.Result(), OperationCanceledError);
        EXPECT_TRUE(journal.steps().empty()) << "nothing after the wait ran";
    }
}

TEST_F(CancellationTest, AForgottenTaskWhoseWaitIsCancelledEndsSilently) {
    Journal journal;
    CancellationSource cts;
    WaitThenNote(10.0, cts.Token(), &journal).Forget();
    cts.Cancel();
    Frames(1);
    EXPECT_TRUE(journal.steps().empty());
    // A count of zero shows that the forgotten task was released, not just left waiting without a
    // log line.
    EXPECT_EQ(runtime->Service<TaskScheduler>().liveTaskCount(), 0u);
    EXPECT_EQ(TakeLog(), "");
}

template <auto makeWait>
Task<> AwaitWith(CancellationToken token) {
    // The waits may have different types. Wrapping each in a Task gives them all one function
    // signature, so they fit in the table below.
    co_await makeWait(token);
}

TEST_F(CancellationTest, AWaitOnAnAlreadyCancelledTokenThrowsWithoutSuspending) {
    const struct {
        const char* name;
        Task<> (*start)(CancellationToken);
    } cases[] = {
        {"Delay", AwaitWith<[](CancellationToken t) { return Delay(5.0, t); }>},
        {"DelayMs", AwaitWith<[](CancellationToken t) { return DelayMs(0, t); }>},
        {"DelayFrames", AwaitWith<[](CancellationToken t) { return DelayFrames(3, t); }>},
        {"NextFrame", AwaitWith<[](CancellationToken t) { return NextFrame(t); }>},
        {"WaitUntil",
         AwaitWith<[](CancellationToken t) { return WaitUntil([] { return true; }, t); }>},
    };
    CancellationSource cts;
    cts.Cancel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame runs between this call and the check, so the task can only be cancelled already
        // if the await threw at once. This holds even for a zero delay and for a condition that is
        // already true: the token comes first.
        Task<> task = c.start(cts.Token());
        EXPECT_TRUE(task.IsCanceled());
    }
}

// A refresher in the style of an ad icon: every refresh cancels the pending wait and starts a
// new one on a fresh source; the superseded wait ends silently.
class Refresher {
  public:
    explicit Refresher(Journal& journal) : journal_(journal) {}

    // The part up to the await runs inside the call, so the old wait is cancelled before Refresh
    // returns. The label is taken by value because the caller's string may be gone when the wait
    // ends. The Refresher itself must outlive its waits, since the last line uses a member.
    Task<> Refresh(int seconds, std::string label) {
        // Cancel has to come before Dispose: a disposed source ignores Cancel, and the old wait
        // would run to its end and note its label.
        cts_.Cancel();
        cts_.Dispose();
        cts_ = CancellationSource();
        // The token is taken from the new source; one from the old source would already be
        // cancelled and would end this refresh at the await.
        const CancellationToken token = cts_.Token();
        if (seconds > 0) {
            co_await Delay(seconds, token);
        }
        journal_.Note(label);
    }

  private:
    Journal& journal_;
    CancellationSource cts_;
};

TEST_F(CancellationTest, CancellingAndRecreatingTheSourceEndsOnlyTheSupersededWait) {
    Journal journal;
    Refresher refresher(journal);
    refresher.Refresh(60, "after 60 s").Forget();
    Seconds(1.0f);
    refresher.Refresh(2, "after a click").Forget();
    // The first wait would have been due 59 seconds after the second call, so 70 seconds are
    // enough to expose it if it had survived.
    Seconds(70.0f);
    EXPECT_EQ(journal.names(), (std::vector<std::string>{"after a click"}));
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(CancellationTest, CallbacksRunOnceOnCancelInRegistrationOrderUnlessRemovedFirst) {
    CancellationSource cts;
    std::vector<std::string> calls;
    CancellationRegistration a = cts.Token().Register([&] { calls.push_back("a"); });
    CancellationRegistration b = cts.Token().Register([&] { calls.push_back("b"); });
    CancellationRegistration c = cts.Token().Register([&] { calls.push_back("c"); });
    b.Dispose();
    cts.Cancel();
    // The second Cancel must add nothing to the list: each callback runs for the first one only.
    cts.Cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));

    // Registering on a cancelled token runs the callback at once.
    CancellationRegistration late = cts.Token().Register([&] { calls.push_back("late"); });
    // The callback has already run inside Register, so there is nothing left to remove.
    EXPECT_FALSE(late.active());
    EXPECT_EQ(calls.back(), "late");
}

TEST_F(CancellationTest, ADisposedSourceForgetsItsCallbacksAndCancelsNothing) {
    CancellationSource cts;
    bool called = false;
    CancellationRegistration r = cts.Token().Register([&] { called = true; });
    cts.Dispose();
    cts.Cancel();
    EXPECT_FALSE(called);
    // A token can still be asked for after Dispose, and it reports no cancellation because the
    // Cancel came too late.
    EXPECT_FALSE(cts.Token().IsCancellationRequested());

    // Cancelled first, then disposed: the flag stays set.
    CancellationSource done;
    done.Cancel();
    done.Dispose();
    EXPECT_TRUE(done.Token().IsCancellationRequested());
}

TEST_F(CancellationTest, RemovingARegistrationWaitsForItsCallbackRunningOnAnotherThread) {
    CancellationSource cts;
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    // Held by pointer so that the test can destroy the registration at a chosen moment. The sleep
    // keeps the callback running long enough for that to happen in the middle of it.
    auto registration = std::make_unique<CancellationRegistration>(cts.Token().Register([&] {
        started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    }));
    std::thread canceller([cts]() mutable { cts.Cancel(); });
    // Without this wait the registration could be removed before the callback began, and the
    // overlap would not be tested.
    while (!started) {
        std::this_thread::yield();
    }
    registration.reset();  // must not return while the callback still runs
    EXPECT_TRUE(finished);
    canceller.join();
}

TEST_F(CancellationTest, ACallbackMayRemoveItsOwnRegistration) {
    CancellationSource cts;
    // Declared empty first so that the callback can refer to it, then assigned.
    CancellationRegistration self;
    int calls = 0;
    self = cts.Token().Register([&] {
        ++calls;
        // Dispose runs here on the thread that runs the callback. Waiting for the callback to
        // finish, as a removal from another thread does, would block forever.
        self.Dispose();
    });
    cts.Cancel();
    EXPECT_EQ(calls, 1);
}

}  // namespace
