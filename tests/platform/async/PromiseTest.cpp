// Promises: completing from the main thread and from other threads.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/OperationCanceledError.h"
#include "platform/async/Promise.h"
#include "platform/async/Task.h"
#include "tests/platform/async/AsyncTestSupport.h"

using namespace engine;
using asynctest::Journal;

namespace {

class PromiseTest : public asynctest::AsyncTest {
  protected:
    std::vector<std::string> log;  // written by probes until the engine is torn down
};

// The promise and name are taken by value because the frame keeps using them after the caller's
// temporaries are gone. The journal is only pointed to and must outlive the task.
Task<int> Receive(Promise<int> promise, Journal* journal, std::string name) {
    const int value = co_await promise;
    journal->Note(name + " got " + std::to_string(value));
    co_return value;
}

TEST_F(PromiseTest, CompletingOnTheMainThreadResumesEveryAwaiterBeforeTheCallReturns) {
    Journal journal;
    const Promise<int> promise;
    Task<int> first = Receive(promise, &journal, "first");
    Task<int> second = Receive(promise, &journal, "second");

    EXPECT_TRUE(promise.SetResult(5));
    EXPECT_EQ(journal.names(), (std::vector<std::string>{"first got 5", "second got 5"}));
    // No frame has been run in this test, so a step stamped 0 can only have come from inside
    // SetResult.
    EXPECT_EQ(journal.steps()[0].frame, 0) << "inline, not in a frame";

    Task<int> late = Receive(promise, &journal, "late");
    EXPECT_TRUE(late.IsCompleted()) << "a completed promise does not suspend its awaiter";
    EXPECT_EQ(late.Result(), 5);
}

struct CompletionCase {
    const char* name;
    // Makes two completion attempts on the same promise and appends what each call returned, so
    // accepted must end up as true, false.
    void (*complete)(const Promise<int>&, std::vector<bool>& accepted);
    const char* outcome;
};

// Result throws the stored error again, which turns each way of ending into comparable text. The
// cancellation handler stands first so that it is chosen even if that type is also a
// std::exception.
std::string OutcomeOf(const Task<int>& task) {
    try {
        return "value " + std::to_string(task.Result());
    } catch (const OperationCanceledError&) {
        return "cancelled";
    } catch (const std::exception& error) {
        return std::string("error ") + error.what();
    }
}

TEST_F(PromiseTest, TheFirstCompletionWinsAndLaterOnesReportFalse) {
    const CompletionCase cases[] = {
        {"result, then error",
         [](const Promise<int>& p, std::vector<bool>& ok) {
             ok.push_back(p.SetResult(1));
             ok.push_back(p.SetException(std::runtime_error("late")));
         },
         "value 1"},
        {"error, then result",
         [](const Promise<int>& p, std::vector<bool>& ok) {
             ok.push_back(p.SetException(std::runtime_error("first")));
             ok.push_back(p.SetResult(2));
         },
         "error first"},
        {"cancel, then result",
         [](const Promise<int>& p, std::vector<bool>& ok) {
             ok.push_back(p.SetCanceled());
             ok.push_back(p.SetResult(3));
         },
         "cancelled"},
        {"result twice",
         [](const Promise<int>& p, std::vector<bool>& ok) {
             ok.push_back(p.SetResult(4));
             ok.push_back(p.SetResult(5));
         },
         "value 4"},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        const Promise<int> promise;
        Task<int> task = Receive(promise, &journal, "task");
        std::vector<bool> accepted;
        c.complete(promise, accepted);
        EXPECT_EQ(accepted, (std::vector<bool>{true, false}));
        EXPECT_EQ(OutcomeOf(task), c.outcome);
        // The error and cancel rows throw out of the await before the note, giving zero steps,
        // while the result rows give one. A second resumption would show up as two.
        EXPECT_LE(journal.steps().size(), 1u) << "resumed at most once";
    }
}

TEST_F(PromiseTest, AnEmptyErrorIsRefusedAndLeavesThePromiseOpen) {
    const Promise<int> promise;
    // A null exception_ptr holds nothing to rethrow to an awaiter. The refusal must come before
    // any change of state, which the accepted SetResult below confirms.
    EXPECT_THROW(promise.SetException(std::exception_ptr()), std::invalid_argument);
    EXPECT_FALSE(promise.IsCompleted());
    EXPECT_TRUE(promise.SetResult(1));
}

// Notes each resumption twice: the journal step carries its frame and thread, and the shared log
// places it among the probe's Update and LateUpdate entries.
Task<> ReceiveInOrder(Promise<> promise, Journal* journal, std::vector<std::string>* log,
                      std::string name) {
    co_await promise;
    journal->Note(name);
    log->push_back(name + ".resumed");
}

TEST_F(PromiseTest, CompletionsFromWorkerThreadsResumeOnTheMainThreadNextFrameInPerThreadOrder) {
    constexpr int kThreads = 3;
    constexpr int kPerThread = 20;
    Make("probe")->AddComponent<enginetest::Recorder>(&log, "probe");
    // Gives the probe a frame to get through its first entries, which are then cleared so that the
    // log covers just the measured frame.
    Frames(1);
    log.clear();

    Journal journal;
    std::vector<std::vector<Promise<>>> promises(kThreads);
    std::vector<Task<>> tasks;
    for (int t = 0; t < kThreads; ++t) {
        // The promises are created and awaited before a worker starts, so the threads only read
        // these vectors and need no lock for them.
        promises[t].resize(kPerThread);
        for (int i = 0; i < kPerThread; ++i) {
            tasks.push_back(ReceiveInOrder(promises[t][i], &journal, &log,
                                           std::to_string(t) + "." + std::to_string(i)));
        }
    }
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The index is captured by value, since the loop changes t while the thread may still be
        // starting.
        workers.emplace_back([&promises, t] {
            for (const Promise<>& p : promises[t]) {
                p.SetResult();
            }
        });
    }
    for (std::thread& w : workers) {
        w.join();
    }
    EXPECT_TRUE(journal.steps().empty()) << "nothing resumes on the completing threads";

    // Read before the frame is run, hence the plus one: the resumptions should belong to the frame
    // that Frames(1) is about to start.
    const std::int64_t frame = Time::frameCount() + 1;
    Frames(1);
    ASSERT_EQ(journal.steps().size(), static_cast<std::size_t>(kThreads * kPerThread));
    // Holds the index expected next from each thread. Threads may interleave freely: "1.0", "0.0",
    // "1.1" passes, but "1.1" ahead of "1.0" fails.
    std::vector<int> next(kThreads, 0);
    for (const asynctest::Step& step : journal.steps()) {
        EXPECT_TRUE(step.onMainThread) << step.what;
        EXPECT_EQ(step.frame, frame) << step.what;
        // Reads a single digit, so this works only while kThreads is at most 10.
        const int t = step.what[0] - '0';
        EXPECT_EQ(step.what, std::to_string(t) + "." + std::to_string(next[t]++));
    }
    // Phase 6: after this frame's Update, before its LateUpdate.
    const std::vector<std::string> order =
        enginetest::Only(log, {"Update", "LateUpdate", "resumed"});
    // 3 * 20 resumptions plus one Update and one LateUpdate make 62 entries. With the two probe
    // entries pinned to the ends, every resumption must lie between them.
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kThreads * kPerThread + 2));
    EXPECT_EQ(order.front(), "probe.Update");
    EXPECT_EQ(order.back(), "probe.LateUpdate");
}

}  // namespace
