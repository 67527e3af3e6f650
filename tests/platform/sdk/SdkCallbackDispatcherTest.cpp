/*
 * Checks where and when SdkCallbackDispatcher runs the callbacks handed to it: on the main thread,
 * on the SDK's own thread, when pumped, or after a number of frames. Callbacks made by the fixture
 * note their id, thread and frame in a shared list, which the tests compare with the order
 * expected. The second half uses SdkWorkerThread directly and shows that a job that throws is
 * logged and does not stop the queue.
 */
#include "platform/sdk/SdkCallbackDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/LogCapture.h"
#include "platform/sdk/SdkWorkerThread.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class SdkCallbackDispatcherTest : public enginetest::EngineTest {
  protected:
    // Where and when one callback ran.
    struct Ran {
        int id;
        bool onMain;
        std::int64_t frame;
    };
    // Builds a callback that records its own run. The frame and thread are read when it runs, not
    // when it is made, so they tell how it was delivered.
    SdkCallbackDispatcher::Callback Note(int id) {
        return [this, id] {
            // With worker delivery this runs on another thread, so the list is locked while it
            // grows.
            const std::lock_guard lock(mutex);
            ran.push_back({id, Application::IsMainThread(), runtime->time().frameCount});
        };
    }
    // Returns a copy made under the lock, so callers can compare it without holding the mutex.
    std::vector<int> Ids() {
        const std::lock_guard lock(mutex);
        std::vector<int> ids;
        for (const Ran& r : ran) {
            ids.push_back(r.id);
        }
        return ids;
    }

    SdkCallbackDispatcher dispatcher{"TestSdk", SdkDelivery::MainThread};
    std::mutex mutex;
    std::vector<Ran> ran;
};

TEST_F(SdkCallbackDispatcherTest, MainThreadDeliveryRunsAtOnceThereAndNextFrameFromElsewhere) {
    dispatcher.Deliver(Note(1));
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_TRUE(ran[0].onMain);
    // The join shows that Deliver has returned, yet the callback is still waiting: it was queued
    // for the main thread and runs with the next frame.
    std::thread([this] { dispatcher.Deliver(Note(2)); }).join();
    EXPECT_EQ(ran.size(), 1u) << "posted, not run";
    Frames(1);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_TRUE(ran[1].onMain);
}

TEST_F(SdkCallbackDispatcherTest, WorkerDeliveryRunsInOrderOnTheSdkThread) {
    dispatcher.SetDelivery(SdkDelivery::Worker);
    for (int i = 0; i < 20; ++i) {
        dispatcher.Deliver(Note(i));
    }
    // Once this returns the worker has run all 20 callbacks, which is what allows `ran` to be read
    // without the lock below.
    dispatcher.WaitIdle();
    const std::vector<int> ids = Ids();
    ASSERT_EQ(ids.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(ids[i], i);
        EXPECT_FALSE(ran[i].onMain);
    }
}

TEST_F(SdkCallbackDispatcherTest, DeferredDeliveryWaitsForThePumpIncludingWhatItDefersInTurn) {
    dispatcher.SetDelivery(SdkDelivery::Deferred);
    dispatcher.Deliver(Note(1));
    // Records 2 at once and defers 3 from inside the pump. Two callbacks are queued beforehand,
    // but Pump goes on until the queue is empty and so returns 3.
    dispatcher.Deliver([this] {
        Note(2)();
        dispatcher.Deliver(Note(3));
    });
    // Frames alone must not run deferred callbacks.
    Frames(3);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(dispatcher.deferredCount(), 2u);
    EXPECT_EQ(dispatcher.Pump(), 3u);
    EXPECT_THAT(Ids(), ElementsAre(1, 2, 3));
}

TEST_F(SdkCallbackDispatcherTest, TimedAnswersCountFramesOfTheAttachedEngineOnly) {
    // Queued in the reverse of the order they fall due, to show that the delay decides and not the
    // order of the calls.
    dispatcher.DeliverAfterFrames(3, Note(3));
    dispatcher.DeliverAfterFrames(0, Note(0));
    Frames(5);
    EXPECT_TRUE(ran.empty()) << "not attached: no frame counts";
    dispatcher.AttachTo(*runtime);
    // Taken after attaching, since the five frames before it did not count. A delay of 0 still
    // waits for the next frame, start + 1, and a delay of 3 runs at start + 3.
    const std::int64_t start = runtime->time().frameCount;
    Frames(5);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0].id, 0);
    EXPECT_EQ(ran[0].frame, start + 1);
    EXPECT_EQ(ran[1].id, 3);
    EXPECT_EQ(ran[1].frame, start + 3);

    dispatcher.DeliverAfterFrames(2, Note(9));
    // The callback due in 2 frames is still pending here, so five more frames must leave the list
    // at two entries.
    dispatcher.Reset(SdkDelivery::MainThread);
    Frames(5);
    EXPECT_EQ(ran.size(), 2u) << "a reset drops what was due later";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A job that throws on an SDK thread: logged with the thread's name, the next job still runs.
struct ThrowingJobCase {
    const char* name;
    std::function<void()> job;
    // The line expected at error level: the thread's name, then the exception's message or a fixed
    // text.
    const char* logged;
};

void PrintTo(const ThrowingJobCase& c, std::ostream* os) {
    *os << c.name;
}

class ThrowingSdkJobTest : public enginetest::EngineTest,
                           public ::testing::WithParamInterface<ThrowingJobCase> {};

TEST_P(ThrowingSdkJobTest, IsLoggedWithTheThreadAndTheNextJobRuns) {
    // Created before the thread starts, so that whatever the jobs log is captured.
    LogCapture capture;
    std::atomic<bool> nextRan{false};
    {
        SdkWorkerThread thread("Mediation");
        // An exception that left a thread's function would end the process through std::terminate,
        // so the worker has to catch it around each job for the second one to run.
        thread.Post(GetParam().job);
        thread.Post([&nextRan] { nextRan = true; });
        thread.WaitIdle();
    }
    EXPECT_TRUE(nextRan.load());
    EXPECT_TRUE(capture.hasLine(LogLevel::Error, GetParam().logged));
}

// Covers both ways of catching: a std::exception supplies its message, "boom", while a thrown int
// has none and is logged as unknown.
INSTANTIATE_TEST_SUITE_P(Cases, ThrowingSdkJobTest,
                         ::testing::Values(ThrowingJobCase{"standard",
                                                           [] { throw std::runtime_error("boom"); },
                                                           "Mediation thread: boom"},
                                           ThrowingJobCase{"int", [] { throw 42; },
                                                           "Mediation thread: unknown exception"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
