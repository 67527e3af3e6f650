// Worker threads that post, complete promises, cancel and run jobs while the main thread is in
// the middle of running frames, so that the hand-offs really overlap (these suites also run
// under ThreadSanitizer). Every loop is bounded, and the main thread gives up after a few
// seconds of wall time.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/async/CancellationSource.h"
#include "platform/async/Delay.h"
#include "platform/async/MainThread.h"
#include "platform/async/Promise.h"
#include "platform/async/RunOnWorker.h"
#include "platform/async/Task.h"
#include "tests/platform/async/AsyncTestSupport.h"

using namespace engine;

namespace {

constexpr int kThreads = 3;
// Upper limit handed to every pump; a hand-off that gets lost then fails the test instead of
// blocking it.
constexpr float kCapSeconds = 20.0f;

class FrameOverlapTest : public asynctest::AsyncTest {
  protected:
    // Frames run until `done`, each with a short sleep that lets the workers in.
    bool PumpUntil(const std::function<bool()>& done) {
        // The result tells whether the condition was met, so callers must check it before they
        // rely on what the workers did.
        return runtime->PumpUntil(done, kCapSeconds);
    }
};

TEST_F(FrameOverlapTest, ActionsPostedByWorkersRunOnTheMainThreadInEachWorkersOrder) {
    constexpr int kEach = 300;
    std::vector<std::vector<int>> ran(kThreads);  // main thread only
    // Plain variables are enough here because only the posted actions change them and those run on
    // the main thread. Run on workers, they would be a data race that ThreadSanitizer can report.
    int ranTotal = 0;
    bool allOnMain = true;
    // Declared after the data that the threads use. A jthread joins when it is destroyed, so an
    // early return from a failed ASSERT waits for the workers before that data goes away.
    std::vector<std::jthread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The index is copied because the loop changes it while the thread is already running.
        workers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                runtime->mainThread().Post([&, t, i] {
                    allOnMain = allOnMain && OnMainThread();
                    ran[t].push_back(i);
                    ++ranTotal;
                });
                // Giving up the processor now and then mixes the workers' posts with each other
                // and with the running frames.
                if (i % 32 == 0) {
                    std::this_thread::yield();
                }
            }
        });
    }
    // Waits for all 3 * 300 = 900 actions.
    ASSERT_TRUE(PumpUntil([&] { return ranTotal == kThreads * kEach; }));
    EXPECT_TRUE(allOnMain);
    for (const auto& each : ran) {
        ASSERT_EQ(each.size(), static_cast<std::size_t>(kEach));
        // Order is promised within one worker only; how the actions of different workers mix is
        // left open.
        for (int i = 0; i < kEach; ++i) {
            EXPECT_EQ(each[i], i);
        }
    }
}

Task<> AwaitAndCount(Promise<int> promise, int* sum, bool* allOnMain) {
    // The code after this await must run on the main thread, whichever thread sets the result; the
    // plain sum and flag behind the pointers depend on it.
    const int value = co_await promise;
    *allOnMain = *allOnMain && OnMainThread();
    *sum += value;
}

TEST_F(FrameOverlapTest, PromisesCompletedByWorkersResumeTheirTasksOnTheMainThread) {
    constexpr int kEach = 100;
    std::vector<std::vector<Promise<int>>> promises(kThreads, std::vector<Promise<int>>(kEach));
    int sum = 0;
    bool allOnMain = true;
    std::vector<Task<>> tasks;
    for (auto& each : promises) {
        for (const Promise<int>& p : each) {
            tasks.push_back(AwaitAndCount(p, &sum, &allOnMain));
        }
    }
    // The workers start after every task has begun to wait, so each result reaches a task that is
    // already suspended.
    std::vector<std::jthread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&promises, t] {
            for (int i = 0; i < kEach; ++i) {
                promises[t][i].SetResult(1);
                if (i % 8 == 0) {
                    std::this_thread::yield();
                }
            }
        });
    }
    const auto allDone = [&] {
        return std::ranges::all_of(tasks, [](const Task<>& task) { return task.IsCompleted(); });
    };
    ASSERT_TRUE(PumpUntil(allDone));
    // There are 3 * 100 = 300 tasks and each adds 1, so a lost or doubled resume changes the sum.
    EXPECT_EQ(sum, kThreads * kEach);
    EXPECT_TRUE(allOnMain);
}

Task<> WaitLong(CancellationToken token) {
    // Far longer than the test pumps, so the waits are meant to end by cancellation and not by
    // running out.
    co_await Delay(60.0, DelayClock::RealTime, token);
}

TEST_F(FrameOverlapTest, SourcesCancelledByAWorkerEndTheirWaitsAtTheNextAsyncPhase) {
    constexpr int kWaits = 100;
    std::vector<CancellationSource> sources(kWaits);
    std::vector<Task<>> tasks;
    for (const CancellationSource& source : sources) {
        tasks.push_back(WaitLong(source.Token()));
    }
    // The thread works on its own copies of the sources, which share their state with the
    // originals; the waits therefore see the cancel.
    std::jthread canceller([sources]() mutable {
        for (CancellationSource& source : sources) {
            source.Cancel();
            std::this_thread::yield();
        }
    });
    const auto allCanceled = [&] {
        // Asks for cancelled and not merely completed, since a wait that ran its full time would
        // also count as completed.
        return std::ranges::all_of(tasks, [](const Task<>& task) { return task.IsCanceled(); });
    };
    EXPECT_TRUE(PumpUntil(allCanceled));
}

Task<int> RoundTrips(int count) {
    int total = 0;
    for (int i = 0; i < count; ++i) {
        // Each pass sends one job out and awaits its result before the next, so a chain has at
        // most one job under way. The index is copied into the job because the job runs on another
        // thread.
        total += co_await RunOnWorker([i] { return 2 * i; });
    }
    co_return total;
}

TEST_F(FrameOverlapTest, JobsGoToWorkersAndBackWhileFramesRun) {
    std::vector<Task<int>> chains;
    for (int t = 0; t < kThreads; ++t) {
        chains.push_back(RoundTrips(40));
    }
    ASSERT_TRUE(PumpUntil([&] {
        for (const Task<int>& chain : chains) {
            if (!chain.IsCompleted()) {
                return false;
            }
        }
        return true;
    }));
    for (const Task<int>& chain : chains) {
        // The sum of 2 * i for i from 0 to 39 is 40 * 39 = 1560.
        EXPECT_EQ(chain.Result(), 40 * 39);
    }
}

TEST_F(FrameOverlapTest, TheCurrentRuntimeMayBeReadFromAnyThreadWhileRuntimesComeAndGo) {
    std::atomic<bool> stop{false};
    std::atomic<int> empty{0};
    std::jthread reader([&] {
        // The flag normally ends this loop; the count bounds it if the flag is never seen.
        for (int i = 0; i < 1'000'000 && !stop.load(); ++i) {
            if (!Runtime::TryCurrent()) {
                empty.fetch_add(1);
            }
        }
    });
    for (int i = 0; i < 20; ++i) {
        // Every pass creates and destroys a runtime inside the fixture's own, so the current one
        // changes twice while the reader looks at it.
        Runtime nested;
        nested.RunFrames(2);
    }
    stop.store(true);
    // The join comes before the count is read, so no late increment can be missed.
    reader.join();
    EXPECT_EQ(empty.load(), 0) << "the outer runtime is always there";
}

}  // namespace
