/*
 * Uses the fake runtime from several threads at once and checks that its call log loses nothing
 * and keeps the order, and that classes can be extended while others call them. Threads are joined
 * before results are read, so the checks themselves need no lock. Order is asserted within one
 * thread, or between threads that take turns under a mutex; unrelated calls may interleave freely.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/java/FakeJavaScope.h"
#include "platform/java/JavaClass.h"

namespace engine::java {
namespace {

using ::testing::ElementsAre;

constexpr int kThreads = 8;
constexpr int kCallsEach = 200;

class JavaThreadingTest : public ::testing::Test {
  protected:
    FakeJavaScope java;
};

TEST_F(JavaThreadingTest, TheCallLogKeepsEveryCallInArrivalOrder) {
    java->DefineClass("com.nuvex.track.TrackUtils")
        .Static("trackGameLevelStart", [](std::int32_t, std::int32_t) {});
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            const JavaClass track("com.nuvex.track.TrackUtils");
            for (int i = 0; i < kCallsEach; ++i) {
                // The thread's number travels as the first argument and lets the checks below sort
                // the mixed log by thread.
                track.CallStatic("trackGameLevelStart", t, i);
            }
        });
    }
    // Destroying the jthreads joins them, so all 1600 calls are in the log before it is copied.
    threads.clear();

    const std::vector<JavaCall> calls = java->Calls();
    ASSERT_EQ(calls.size(), static_cast<std::size_t>(kThreads * kCallsEach));
    // Each thread's calls appear in the order it made them, each on its own thread id.
    std::map<std::string, int> nextOfThread;
    std::map<std::string, std::thread::id> threadOf;
    for (const JavaCall& call : calls) {
        ASSERT_EQ(call.args.size(), 2u);
        // A missing key starts at 0, so the entries of thread 3 must read 0, 1, 2 and so on up to
        // 199, whatever lies between them.
        EXPECT_EQ(call.args[1], std::to_string(nextOfThread[call.args[0]]++));
        // The first entry stores the thread id, and later ones leave it alone and are compared
        // with it.
        EXPECT_EQ(threadOf.try_emplace(call.args[0], call.thread).first->second, call.thread);
    }
    EXPECT_EQ(threadOf.size(), static_cast<std::size_t>(kThreads));
}

TEST_F(JavaThreadingTest, ACallThatHappensAfterAnotherIsLoggedAfterIt) {
    java->DefineClass("Order").Static("step", [](const std::string&) {});
    std::mutex mutex;
    std::condition_variable changed;
    int turn = 0;
    const auto player = [&](int mine, const std::string& name) {
        // The two parameters are copied because the thread outlives this call; the mutex,
        // condition and turn belong to the test and are shared by reference.
        return std::jthread([&, mine, name] {
            for (int round = 0; round < 3; ++round) {
                std::unique_lock lock(mutex);
                // Even turns are ping's and odd ones pong's, so turns 0 to 5 give three of each,
                // alternating.
                changed.wait(lock, [&] { return turn % 2 == mine; });
                // Called with the mutex held, so the other thread cannot take its turn until this
                // call has returned.
                JavaClass("Order").CallStatic("step", name);
                ++turn;
                changed.notify_all();
            }
        });
    };
    {
        const std::jthread ping = player(0, "ping");
        const std::jthread pong = player(1, "pong");
    }
    EXPECT_THAT(java->CallTexts(), ElementsAre("Order.step(\"ping\")", "Order.step(\"pong\")",
                                               "Order.step(\"ping\")", "Order.step(\"pong\")",
                                               "Order.step(\"ping\")", "Order.step(\"pong\")"));
}

TEST_F(JavaThreadingTest, ClassesCanBeScriptedWhileOtherThreadsCall) {
    java->DefineClass("Busy").Static("f", [] {});
    std::atomic<bool> stop{false};
    std::jthread caller([&] {
        const JavaClass busy("Busy");
        while (!stop) {
            // An exception leaving a thread's function ends the process, so f has to stay callable
            // throughout.
            busy.CallStatic("f");
        }
    });
    for (int i = 0; i < 200; ++i) {
        java->DefineClass("Busy").Static("g" + std::to_string(i), [] {});
        java->DefineClass("Busy").NewObject();
    }
    // Must come before the join, or the caller would loop forever.
    stop = true;
    caller.join();
    // The last of the 200 methods added during the calls must be there.
    EXPECT_NO_THROW(JavaClass("Busy").CallStatic("g199"));
}

}  // namespace
}  // namespace engine::java
