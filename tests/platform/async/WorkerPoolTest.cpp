// Blocking work on the worker pool, with the result back on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/MainThread.h"
#include "platform/async/RunOnWorker.h"
#include "platform/async/Task.h"
#include "platform/async/WorkerPool.h"
#include "tests/platform/async/AsyncTestSupport.h"

using namespace engine;
using asynctest::Journal;

namespace {

class WorkerPoolTest : public asynctest::AsyncTest {
  protected:
    template <class T>
    bool Finish(const Task<T>& task) {
        // Runs frames while waiting, because a worker's outcome reaches its awaiter through the
        // frame loop. Simply blocking this thread would keep the task from ever completing.
        return runtime->PumpUntil([&] { return task.IsCompleted(); }, 5.0f);
    }
};

Task<std::string> Describe(bool fail, Journal* journal, std::atomic<bool>* workOnMain) {
    try {
        // The flag is written on the worker and read by the test on the main thread, hence the
        // atomic. An exception thrown in the job comes out of this co_await.
        const int value = co_await RunOnWorker([fail, workOnMain] {
            *workOnMain = OnMainThread();
            if (fail) {
                throw std::runtime_error("disk error");
            }
            return 6 * 7;
        });
        journal->Note("resumed");
        co_return "value " + std::to_string(value);
    } catch (const std::exception& error) {
        journal->Note("resumed");
        co_return std::string("error ") + error.what();
    }
}

TEST_F(WorkerPoolTest, WorkRunsOffTheMainThreadAndItsResultOrErrorComesBackOnIt) {
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "throws" : "returns");
        Journal journal;
        // Starts as true, so the check below also fails if the job never ran.
        std::atomic<bool> workOnMain{true};
        Task<std::string> task = Describe(fail, &journal, &workOnMain);
        ASSERT_TRUE(Finish(task));
        EXPECT_FALSE(workOnMain);
        EXPECT_EQ(task.Result(), fail ? "error disk error" : "value 42");
        ASSERT_EQ(journal.steps().size(), 1u);
        EXPECT_TRUE(journal.steps()[0].onMainThread);
        EXPECT_GT(journal.steps()[0].frame, 0) << "resumed by the frame loop";
    }
}

Task<> TouchesTheScene() {
    // The job's logic_error crosses back through the await and ends up in this task, where Result
    // throws it again.
    co_await RunOnWorker([] { RequireMainThread("scene access"); });
}

TEST_F(WorkerPoolTest, MainThreadOnlyCodeRefusesToRunOnAWorker) {
    Task<> task = TouchesTheScene();
    ASSERT_TRUE(Finish(task));
    EXPECT_THROW(task.Result(), std::logic_error);
}

TEST_F(WorkerPoolTest, JobsRunAtTheSameTimeRatherThanOneAfterAnother) {
    // Two jobs that each wait for the other to start can only both finish in parallel.
    ASSERT_GE(runtime->Service<WorkerPool>().threadCount(), 2u);
    std::atomic<int> started{0};
    const auto meet = [&started] {
        ++started;
        // The deadline turns a pool that runs one job at a time into a failure instead of a hang:
        // the first job would give up after 5 seconds with started at 1 and return false.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (started < 2 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        return started >= 2;
    };
    Task<bool> a = RunOnWorker(meet);
    Task<bool> b = RunOnWorker(meet);
    // Allows more than the 5 seconds a job may wait, so a lone job's false result is seen before
    // the pumping gives up.
    ASSERT_TRUE(runtime->PumpUntil([&] { return a.IsCompleted() && b.IsCompleted(); }, 10.0f));
    EXPECT_TRUE(a.Result());
    EXPECT_TRUE(b.Result());
}

}  // namespace
