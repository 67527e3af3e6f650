// Tearing the engine down while tasks are suspended.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/CancellationSource.h"
#include "platform/async/Delay.h"
#include "platform/async/Promise.h"
#include "platform/async/RunOnWorker.h"
#include "platform/async/Task.h"
#include "platform/engine/World.h"
#include "tests/platform/async/AsyncTestSupport.h"

using namespace engine;

namespace {

class TeardownTest : public asynctest::AsyncTest {};

// Counts how many of its kind are alive, so a test can see that suspended frames were freed.
class Local {
  public:
    explicit Local(std::atomic<int>& alive) : alive_(alive) { ++alive_; }
    // A copy would lower the count when destroyed without ever having raised it, so copying is
    // ruled out.
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;
    ~Local() { --alive_; }

  private:
    std::atomic<int>& alive_;
};

Task<> OnDelay(std::atomic<int>* alive, CancellationToken token) {
    const Local local(*alive);
    co_await Delay(60.0, token);
}

Task<int> OnPromise(std::atomic<int>* alive, Promise<int> promise) {
    const Local local(*alive);
    co_return co_await promise;
}

// Accounts for two Locals, its own and the one in the child's frame, so it also shows that a task
// awaited by another is freed.
Task<int> OnChild(std::atomic<int>* alive, Promise<int> promise) {
    const Local local(*alive);
    co_return 1 + co_await OnPromise(alive, promise);
}

Task<> OnCondition(std::atomic<int>* alive) {
    const Local local(*alive);
    co_await WaitUntil([] { return false; }, CancellationToken());
}

Task<> OnEndOfFrame(std::atomic<int>* alive) {
    const Local local(*alive);
    while (true) {
        co_await WaitForEndOfFrame();
    }
}

Task<int> OnWorker(std::atomic<int>* alive) {
    const Local local(*alive);
    co_return co_await RunOnWorker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return 1;
    });
}

TEST_F(TeardownTest, EverySuspendedTaskFrameIsDestroyedWithTheEngine) {
    std::atomic<int> alive{0};
    const CancellationSource cts;
    const Promise<int> never;
    std::vector<Task<>> voids;
    std::vector<Task<int>> ints;
    voids.push_back(OnDelay(&alive, cts.Token()));
    ints.push_back(OnPromise(&alive, never));
    ints.push_back(OnChild(&alive, never));
    voids.push_back(OnCondition(&alive));
    voids.push_back(OnEndOfFrame(&alive));
    ints.push_back(OnWorker(&alive));
    GameObject* owner = Make("owner");
    OnDelay(&alive, cts.Token()).BindTo(*owner).Forget();
    OnPromise(&alive, never).Forget();
    Frames(2);
    // One Local each for the delay, promise, condition, end of frame and worker tasks, two for
    // OnChild, and one each for the bound and the forgotten task: 5 + 2 + 2 = 9.
    EXPECT_EQ(alive, 9);

    // The handles in both vectors outlive the engine, so a task must still be able to answer
    // IsCanceled once its frame and scheduler are gone.
    runtime.reset();
    EXPECT_EQ(alive, 0) << "every frame was destroyed, locals included";
    for (const Task<>& t : voids) {
        EXPECT_TRUE(t.IsCanceled());
    }
    for (const Task<int>& t : ints) {
        EXPECT_TRUE(t.IsCanceled());
    }
    EXPECT_EQ(TakeLog(), "") << "being stopped by the teardown is not an error";
}

TEST_F(TeardownTest, CompletingAPromiseAfterTheEngineIsGoneChangesNothing) {
    std::atomic<int> alive{0};
    const Promise<int> onMain;
    const Promise<int> onWorker;
    Task<int> a = OnPromise(&alive, onMain);
    Task<int> b = OnPromise(&alive, onWorker);
    runtime.reset();

    // Gives a late completion a running engine on the same thread that it could wrongly be
    // delivered to.
    runtime = std::make_unique<Runtime>();  // a later engine on the same thread
    // True, because the promise was still open; the teardown cancelled the task that awaited it,
    // not the promise.
    EXPECT_TRUE(onMain.SetResult(1));
    std::thread([onWorker] { onWorker.SetResult(2); }).join();
    Frames(2);
    EXPECT_TRUE(a.IsCanceled());
    EXPECT_TRUE(b.IsCanceled());
    EXPECT_TRUE(runtime->mainThread().empty()) << "nothing was posted to the new engine";
}

// Completes a promise from its OnDestroy, which runs while the engine tears down.
class Closer : public Component {
  public:
    // Set by the test, and OnDestroy uses it unchecked. AfterClose holds its own copy of the
    // promise, so the task does not depend on this component staying alive.
    std::unique_ptr<Promise<>> closed;
    void OnDestroy() override { closed->SetResult(); }
};

Task<> AfterClose(Promise<> closed, bool* resumed) {
    co_await closed;
    *resumed = true;
}

TEST_F(TeardownTest, NothingIsResumedWhileTheEngineTearsDown) {
    bool resumed = false;
    Closer* closer = Make("closer")->AddComponent<Closer>();
    closer->closed = std::make_unique<Promise<>>();
    Task<> task = AfterClose(*closer->closed, &resumed);
    runtime.reset();
    // OnDestroy has completed the promise by now, which would normally resume the awaiter inline.
    // During teardown the task must end as cancelled instead.
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(TeardownTest, ALongRunningWorkerJobFinishingAfterTheEngineIsGoneIsHarmless) {
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    // The job refers to this test's locals, which is sound only because the reset below waits
    // until the job has returned.
    Task<int> task = RunOnWorker([&] {
        started = true;
        while (!release) {
            std::this_thread::yield();
        }
        finished = true;
        return 5;
    });
    // The job must be running, not merely queued, before the teardown begins; a queued one would
    // be dropped and finished would stay false.
    while (!started) {
        std::this_thread::yield();
    }
    // The reset blocks this thread until the job ends, so another thread has to release it. The 20
    // milliseconds let the teardown get under way first.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    runtime.reset();  // waits for the running job (jobs not yet started are dropped)
    releaser.join();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(task.IsCanceled());
}

}  // namespace
