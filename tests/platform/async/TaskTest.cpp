// Tasks: eager start, awaiting, error propagation, fire and forget.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/OperationCanceledError.h"
#include "platform/async/Promise.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScheduler.h"
#include "tests/platform/async/AsyncTestSupport.h"

using namespace engine;
using asynctest::Journal;

namespace {

class TaskTest : public asynctest::AsyncTest {
  protected:
    std::size_t LiveTasks() { return runtime->Service<TaskScheduler>().liveTaskCount(); }
};

// The two notes bracket the await, so the journal shows which part of the body has run: "before"
// during the call itself, "after" only once the gate completes.
Task<int> Noted(Promise<int> gate, Journal* journal) {
    journal->Note("before");
    const int value = co_await gate;
    journal->Note("after");
    co_return value;
}

// The frame stores a reference, not a copy, so the task passed in must live until this coroutine
// has finished with it. A temporary such as FromResult(8) is fine because it is already complete
// and the body ends within the same expression.
Task<int> Consume(const Task<int>& task) {
    co_return co_await task;
}

TEST_F(TaskTest, RunsSynchronouslyToItsFirstSuspensionAndFreesItsFrameWhenDone) {
    Journal journal;
    const Promise<int> gate;
    Task<int> task = Noted(gate, &journal);
    EXPECT_EQ(journal.names(), (std::vector<std::string>{"before"}));
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_THROW((void)task.Result(), std::logic_error) << "no result while it runs";
    EXPECT_EQ(LiveTasks(), 1u);

    gate.SetResult(7);
    EXPECT_EQ(journal.names(), (std::vector<std::string>{"before", "after"}));
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_EQ(task.Result(), 7);
    EXPECT_EQ(LiveTasks(), 0u) << "the coroutine frame goes as soon as the body ends";

    // The handle outlives the frame: a later await reads the stored outcome.
    Task<int> late = Consume(task);
    ASSERT_TRUE(late.IsCompleted());
    EXPECT_EQ(late.Result(), 7);
    EXPECT_EQ(Consume(Task<int>::FromResult(8)).Result(), 8) << "so does a ready-made task";
}

Task<int> ThrowsAtOnce() {
    throw std::runtime_error("no server");
    // Never reached, but the co_return is what makes this function a coroutine. Without it the
    // throw would leave the call directly instead of being kept in the task.
    co_return 0;
}

TEST_F(TaskTest, ABodyThatNeverSuspendsHasCompletedWhenTheCallReturnsErrorsIncluded) {
    Task<int> task = ThrowsAtOnce();  // the error is kept in the task, not thrown here
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW((void)task.Result(), std::runtime_error);
}

// A three-level chain: the leaf waits for a promise and checks the value, the middle adds one,
// the top turns the outcome into text.
Task<int> Leaf(Promise<int> gate) {
    const int value = co_await gate;
    if (value < 0) {
        throw std::runtime_error("negative");
    }
    co_return value;
}

Task<int> Middle(Promise<int> gate) {
    // The await binds tighter than the plus, so one is added to Leaf's value. When Leaf fails, the
    // exception leaves this expression and becomes Middle's own error.
    co_return co_await Leaf(gate) + 1;
}

Task<std::string> Top(Promise<int> gate) {
    // Each outcome ends in a co_return, so this task succeeds even when the chain below it failed;
    // that is why the test can assert IsSucceeded in every row.
    try {
        const int value = co_await Middle(gate);
        co_return "value " + std::to_string(value);
    } catch (const OperationCanceledError&) {
        co_return "cancelled";
    } catch (const std::exception& error) {
        co_return std::string("error ") + error.what();
    }
}

struct ChainCase {
    const char* name;
    void (*complete)(const Promise<int>&);
    const char* expected;
};

TEST_F(TaskTest, ChainedAwaitsHandValuesUpAndErrorsToEachAwaiter) {
    // With 10, Leaf returns 10, Middle 11 and Top "value 11". With -1 the promise itself succeeds
    // and it is Leaf that throws, unlike the "refused" row, where the error comes out of the
    // await.
    const ChainCase cases[] = {
        {"value", [](const Promise<int>& p) { p.SetResult(10); }, "value 11"},
        {"error after resuming", [](const Promise<int>& p) { p.SetResult(-1); }, "error negative"},
        {"failed promise",
         [](const Promise<int>& p) { p.SetException(std::runtime_error("refused")); },
         "error refused"},
        {"cancelled promise", [](const Promise<int>& p) { p.SetCanceled(); }, "cancelled"},
    };
    for (const ChainCase& c : cases) {
        for (const bool completeFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (completeFirst ? ", completed before" : ", later"));
            const Promise<int> gate;
            if (completeFirst) {
                c.complete(gate);
            }
            Task<std::string> top = Top(gate);
            // With the gate completed beforehand no level suspends, so the whole chain has run by
            // the time Top returns. Otherwise all three levels are waiting.
            EXPECT_EQ(top.IsCompleted(), completeFirst);
            if (!completeFirst) {
                c.complete(gate);
            }
            ASSERT_TRUE(top.IsSucceeded());
            EXPECT_EQ(top.Result(), c.expected);
        }
    }
    EXPECT_EQ(LiveTasks(), 0u);
    EXPECT_EQ(TakeLog(), "") << "awaited errors are handled by the awaiter, not logged";
}

TEST_F(TaskTest, ATaskIsAwaitedOnceAndAnEmptyTaskNotAtAll) {
    Journal journal;
    const Promise<int> gate;
    const Task<int> task = Noted(gate, &journal);
    // Consume starts eagerly, so this call has already claimed the one permitted await when the
    // second is made. The second therefore faults at once, before the gate completes.
    Task<int> first = Consume(task);
    Task<int> second = Consume(task);
    ASSERT_TRUE(second.IsFaulted());
    EXPECT_THROW((void)second.Result(), std::logic_error);

    gate.SetResult(3);
    EXPECT_EQ(first.Result(), 3) << "the first awaiter is unaffected";

    const Task<int> empty;
    // The misuse is reported through the returned task: the logic_error is thrown inside Consume's
    // body and kept until Result is called.
    Task<int> ofEmpty = Consume(empty);
    EXPECT_THROW((void)ofEmpty.Result(), std::logic_error);
}

Task<int> Mark(Promise<> gate, Journal* journal, int id) {
    co_await gate;
    journal->Note(std::to_string(id));
    co_return id;
}

TEST_F(TaskTest, TasksInFlightResumeInTheOrderTheirWaitsEndNotTheOrderTheyBegan) {
    Journal journal;
    std::vector<Promise<>> gates(5);
    std::vector<Task<int>> tasks;
    for (int i = 0; i < 5; ++i) {
        tasks.push_back(Mark(gates[i], &journal, i));
    }
    // Each SetResult resumes its awaiter before returning, so the journal follows the order of
    // this list and not the order of starting, 0 to 4.
    for (const int i : {3, 1, 4, 0, 2}) {
        gates[i].SetResult();
    }
    EXPECT_EQ(journal.names(), (std::vector<std::string>{"3", "1", "4", "0", "2"}));
}

// Each level starts the next before it suspends, so a depth of 400 leaves 401 frames waiting, for
// depths 400 down to 0. Each of the 400 upper levels adds one to the gate's value, so 1 comes out
// as 401.
Task<int> Nest(int depth, Promise<int> gate) {
    if (depth == 0) {
        co_return co_await gate;
    }
    co_return 1 + co_await Nest(depth - 1, gate);
}

TEST_F(TaskTest, ADeepChainUnwindsThroughFreedFramesSafely) {
    const Promise<int> gate;
    Task<int> top = Nest(400, gate);
    EXPECT_EQ(LiveTasks(), 401u);
    gate.SetResult(1);
    ASSERT_TRUE(top.IsCompleted());
    EXPECT_EQ(top.Result(), 401);
    EXPECT_EQ(LiveTasks(), 0u);
}

enum class Outcome { Succeed, Fail, Cancel };
// The ways a test lets go of a task handle. Forgetting is an explicit call, dropping means the
// handle is overwritten or destroyed, and reading calls Result first.
enum class Release { ForgetWhileRunning, ForgetAfterEnd, DropWhileRunning, DropAfterEnd, Read };

Task<> EndsWith(Promise<> gate, Outcome outcome) {
    co_await gate;
    if (outcome == Outcome::Fail) {
        throw std::runtime_error("boom");
    }
    if (outcome == Outcome::Cancel) {
        throw OperationCanceledError();
    }
}

struct ReleaseCase {
    const char* name;
    Outcome outcome;
    Release release;
    bool logged;
};

TEST_F(TaskTest, ErrorsOfForgottenOrDroppedTasksAreLoggedOnceAndCancellationsNever) {
    const ReleaseCase cases[] = {
        {"forgotten, fails later", Outcome::Fail, Release::ForgetWhileRunning, true},
        {"forgotten after failing", Outcome::Fail, Release::ForgetAfterEnd, true},
        {"dropped, fails later", Outcome::Fail, Release::DropWhileRunning, true},
        {"dropped after failing", Outcome::Fail, Release::DropAfterEnd, true},
        {"failure read through Result", Outcome::Fail, Release::Read, false},
        {"forgotten, cancelled later", Outcome::Cancel, Release::ForgetWhileRunning, false},
        {"dropped after cancelling", Outcome::Cancel, Release::DropAfterEnd, false},
        {"forgotten, succeeds", Outcome::Succeed, Release::ForgetWhileRunning, false},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the inner block so that the promise outlives the task handle, whose
        // destruction at the end of that block is part of what is tested.
        const Promise<> gate;
        {
            Task<> task = EndsWith(gate, c.outcome);
            switch (c.release) {
                case Release::ForgetWhileRunning:
                    task.Forget();
                    gate.SetResult();
                    break;
                case Release::ForgetAfterEnd:
                    gate.SetResult();
                    // Uses the free function, which takes the task by move, where the row above
                    // uses the member; both must report an error that is already stored.
                    Forget(std::move(task));
                    break;
                case Release::DropWhileRunning:
                    // Assigning an empty task releases the handle while the body is suspended. The
                    // body is still expected to run on when the gate completes, and its error then
                    // has no reader.
                    task = Task<>();
                    gate.SetResult();
                    break;
                case Release::DropAfterEnd:
                    // The error is stored here but has not been read; the handle's destruction at
                    // the closing brace is the last chance to report it.
                    gate.SetResult();
                    break;
                case Release::Read:
                    gate.SetResult();
                    // Fetching the error through Result counts as handling it, so destroying the
                    // handle afterwards logs nothing.
                    EXPECT_THROW(task.Result(), std::runtime_error);
                    break;
            }
        }
        // Taken after the handle is gone, so reports made by its destructor are included.
        // Comparing the whole text also catches an error logged twice.
        const std::string log = TakeLog();
        if (c.logged) {
            EXPECT_EQ(log, "[error] async task: boom\n");
        } else {
            EXPECT_EQ(log, "");
        }
    }
}

TEST_F(TaskTest, TasksAreRefusedOffTheMainThread) {
    bool refused = false;
    std::thread worker([&] {
        try {
            // The refusal is thrown by the call itself rather than kept in a task. It must be
            // caught inside the thread, because an exception leaving a thread function ends the
            // program.
            Task<int> task = ThrowsAtOnce();
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    worker.join();
    EXPECT_TRUE(refused);
}

}  // namespace
