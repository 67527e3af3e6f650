/*
 * Checks the queue that carries callbacks from any thread to the main thread. Adding and counting
 * are static and work with no queue in the scene; a queue component runs what is pending when a
 * frame is pumped. The tests therefore add callbacks, call Frames and then check what ran, how
 * often and in which order. The callbacks capture locals of the test by reference, so they have to
 * run before those locals go out of scope.
 */
#include "ads/ThreadedCallbackManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/ads/AdsTest.h"

namespace adstest {
namespace {

using ::testing::ElementsAre;

class ThreadedCallbackManagerTest : public AdsTest {};

TEST_F(ThreadedCallbackManagerTest, CallbacksFromThreeWorkersRunNextFrameOnTheMainThreadInOrder) {
    MakeQueue();
    constexpr int kThreads = 3;
    constexpr int kEach = 50;
    // One list for each worker, because order is promised only within a thread; how the workers'
    // callbacks interleave is left open.
    std::vector<std::vector<int>> ranOf(kThreads);  // written on the main thread only
    bool allOnMain = true;
    {
        // Leaving this block joins the workers, so all 3 * 50 = 150 callbacks are queued before
        // the first check.
        std::vector<std::jthread> workers;
        for (int t = 0; t < kThreads; ++t) {
            workers.emplace_back([&, t] {
                for (int i = 0; i < kEach; ++i) {
                    // t and i are captured by value, since both loops have moved on by the time
                    // the callback runs.
                    ThreadedCallbackManager::AddCallback([&, t, i] {
                        allOnMain = allOnMain && engine::Application::IsMainThread();
                        ranOf[t].push_back(i);
                    });
                }
            });
        }
    }
    for (const auto& ran : ranOf) {
        EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";
    }

    Frames(1);
    EXPECT_TRUE(allOnMain);
    for (const auto& ran : ranOf) {
        ASSERT_EQ(ran.size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) {
            EXPECT_EQ(ran[i], i) << "each thread's callbacks in the order it added them";
        }
    }
    Frames(2);
    for (const auto& ran : ranOf) {
        EXPECT_EQ(ran.size(), static_cast<std::size_t>(kEach)) << "none runs twice";
    }
}

TEST_F(ThreadedCallbackManagerTest, GrantsFromSdkThreadsWhileFramesRunAreEachRunOnceInOrder) {
    MakeQueue();
    constexpr int kThreads = 3;
    constexpr int kEach = 200;
    std::vector<std::vector<int>> ranOf(kThreads);  // main thread only
    // A plain int is enough: the callbacks increment it on the main thread, where the test also
    // reads it.
    int ranTotal = 0;
    bool allOnMain = true;
    // Declared after the locals its threads refer to, so if the ASSERT below returns early the
    // threads are joined before those locals are destroyed.
    std::vector<std::jthread> sdkThreads;
    for (int t = 0; t < kThreads; ++t) {
        sdkThreads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                ThreadedCallbackManager::AddCallback([&, t, i] {
                    allOnMain = allOnMain && engine::Application::IsMainThread();
                    ranOf[t].push_back(i);
                    ++ranTotal;
                });
                // Gives way at i = 0, 16, 32 and so on up to 192, so that adding overlaps with
                // running frames.
                if (i % 16 == 0) {
                    std::this_thread::yield();
                }
            }
        });
    }
    // Frames run while the threads are still adding, until all 3 * 200 = 600 callbacks have run or
    // the time limit ends the wait.
    ASSERT_TRUE(runtime->PumpUntil([&] { return ranTotal == kThreads * kEach; }, 20.0f));
    sdkThreads.clear();
    Frames(2);
    EXPECT_EQ(ranTotal, kThreads * kEach) << "none runs twice";
    EXPECT_TRUE(allOnMain);
    for (const auto& ran : ranOf) {
        ASSERT_EQ(ran.size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) {
            EXPECT_EQ(ran[i], i);
        }
    }
}

TEST_F(ThreadedCallbackManagerTest, AFailingOrEmptyEntryNeitherBlocksTheOthersNorRunsAgain) {
    MakeQueue();
    RewardCaller* gone = MakeCaller("Gone");
    std::vector<std::string> ran;
    ThreadedCallbackManager::AddCallback([&ran] { ran.push_back("first"); });
    ThreadedCallbackManager::AddCallback([&ran] {
        ran.push_back("throws");
        throw std::runtime_error("reward table missing");
    });
    ThreadedCallbackManager::AddCallback(ThreadedCallbackManager::Callback());
    // Owned ties the entry to the component. Its object is destroyed below while the entry is
    // still pending, so the entry has to be skipped.
    ThreadedCallbackManager::AddCallback(
        ThreadedCallbackManager::Callback::Owned(*gone, [&ran] { ran.push_back("gone"); }));
    ThreadedCallbackManager::AddCallback([&ran] {
        ran.push_back("throws other");
        // An int is not a std::exception, so a handler for that type alone would let this one
        // escape and stop the rest of the batch.
        throw 42;
    });
    ThreadedCallbackManager::AddCallback([&ran] { ran.push_back("last"); });
    engine::DestroyImmediate(gone->gameObject());

    Frames(1);
    EXPECT_THAT(ran, ElementsAre("first", "throws", "throws other", "last"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "reward table missing"));
    // One error for each of the two throwing entries. The skipped entry of the destroyed owner
    // adds neither an error nor a warning.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2u);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u) << "the empty entry";

    Frames(2);
    EXPECT_EQ(ran.size(), 4u) << "the batch was cleared even though entries failed";
    EXPECT_EQ(ThreadedCallbackManager::pendingCount(), 0u);
}

TEST_F(ThreadedCallbackManagerTest, CallbacksQueuedDuringARunWaitForTheNextFrame) {
    MakeQueue();
    std::vector<std::string> ran;
    ThreadedCallbackManager::AddCallback([&ran] {
        ran.push_back("outer");
        ThreadedCallbackManager::AddCallback([&ran] { ran.push_back("from the callback"); });
        // The thread is joined inside a running callback, so AddCallback must be able to finish on
        // another thread meanwhile. A queue that held its lock while running callbacks would hang
        // here.
        std::thread([&ran] {
            ThreadedCallbackManager::AddCallback([&ran] { ran.push_back("from a thread"); });
        }).join();
    });

    Frames(1);
    EXPECT_THAT(ran, ElementsAre("outer"));
    Frames(1);
    EXPECT_THAT(ran, ElementsAre("outer", "from the callback", "from a thread"));
    Frames(1);
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(ThreadedCallbackManagerTest, ALaterQueueRemovesItselfAndTheFirstKeepsRunning) {
    ThreadedCallbackManager* first = MakeQueue();
    ThreadedCallbackManager* second = MakeQueue();
    // Taken before the frame, because the raw pointer must not be used once the second queue has
    // removed its object.
    const engine::Handle<engine::GameObject> secondObject(&second->gameObject());
    int ran = 0;
    ThreadedCallbackManager::AddCallback([&ran] { ++ran; });
    Frames(1);

    EXPECT_FALSE(secondObject);
    EXPECT_EQ(ThreadedCallbackManager::instance(), first);
    EXPECT_EQ(first->gameObject().scene(), &runtime->persistentScene());
    EXPECT_EQ(ran, 1) << "run once, by the first queue only";
}

TEST_F(ThreadedCallbackManagerTest, WithoutAQueueCallbacksWaitAndNoneIsDropped) {
    int ran = 0;
    ThreadedCallbackManager::AddCallback([&ran] { ++ran; });
    ThreadedCallbackManager::AddCallback([&ran] { ++ran; });
    Frames(3);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(ThreadedCallbackManager::pendingCount(), 2u);

    // The pending list does not belong to a component, so a queue made later still finds the two
    // entries added before it existed.
    MakeQueue();
    Frames(1);
    EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace adstest
