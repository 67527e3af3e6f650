// Tasks bound to an owner: continuations are dropped once the owner is destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/Delay.h"
#include "platform/async/OperationCanceledError.h"
#include "platform/async/Promise.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScheduler.h"
#include "platform/engine/World.h"
#include "tests/platform/async/AsyncTestSupport.h"

using namespace engine;
using asynctest::Journal;

namespace {

// A panel that awaits a server answer and then touches itself, as the game's panels do.
class Panel : public Component {
  public:
    // Not owned, and the tasks below use it unchecked after their await, so MakePanel sets it
    // before a test starts one.
    Journal* journal = nullptr;
    std::string label = "panel";

    // The coroutine frame holds only a pointer to the panel, and the line after the await reads
    // label and journal through it. Resuming after the panel's destruction would read freed
    // memory, so the tests bind this task to the panel.
    Task<> ShowAnswer(Promise<int> answer) {
        const int value = co_await answer;
        journal->Note(label + " shows " + std::to_string(value));
    }
    Task<> ShowAfter(double seconds) {
        co_await Delay(seconds);
        journal->Note(label + " shown");
    }
};

Task<int> Fetch(Promise<int> answer) {
    co_return co_await answer;
}

// Only this outer task is bound in the test. The inner one from Fetch knows nothing of the panel,
// so a live count of zero shows that dropping the outer frame releases the child frame too.
Task<> ShowFetched(Panel* panel, Promise<int> answer) {
    const int value = co_await Fetch(answer);
    panel->journal->Note(panel->label + " shows " + std::to_string(value));
}

class OwnerBindingTest : public asynctest::AsyncTest {
  protected:
    Panel* MakePanel(const std::string& label) {
        Panel* panel = Make(label)->AddComponent<Panel>();
        panel->journal = &journal;
        panel->label = label;
        return panel;
    }
    std::size_t LiveTasks() { return runtime->Service<TaskScheduler>().liveTaskCount(); }

    Journal journal;
};

TEST_F(OwnerBindingTest, ABoundTaskIsNotResumedAfterItsOwnerIsDestroyed) {
    // Captureless lambdas convert to plain function pointers, so one table can hold starters that
    // ignore the promise as well as those that use it.
    const struct {
        const char* name;
        Task<> (*start)(Panel&, const Promise<int>&);
    } cases[] = {
        {"awaiting a promise",
         [](Panel& p, const Promise<int>& answer) { return p.ShowAnswer(answer); }},
        {"awaiting a delay", [](Panel& p, const Promise<int>&) { return p.ShowAfter(0.5); }},
        {"awaiting another task",
         [](Panel& p, const Promise<int>& answer) { return ShowFetched(&p, answer); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Panel* panel = MakePanel("panel");
        const Promise<int> answer;
        Task<> task = c.start(*panel, answer);
        task.BindTo(*panel);
        Destroy(panel->gameObject());
        Frames(1);  // destroyed at the end of this frame

        // Both wake-ups are provoked after the owner's death: the promise is completed here, and
        // the next line runs past the 0.5 second delay.
        answer.SetResult(42);
        Seconds(1.0f);
        EXPECT_TRUE(journal.steps().empty()) << "the continuation would touch a dead panel";
        ASSERT_TRUE(task.IsCanceled());
        EXPECT_EQ(LiveTasks(), 0u) << "its frame is freed";
    }
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(OwnerBindingTest, ABoundTaskWaitingOutALongDelayIsFreedSoonAfterItsOwnerDies) {
    Panel* panel = MakePanel("panel");
    // Forget gives up the handle, which leaves the live count as the evidence that the frame went.
    // Two frames are far short of the 60 second delay, so the delay ending cannot be what freed
    // it.
    panel->ShowAfter(60.0).BindTo(*panel).Forget();
    Destroy(panel->gameObject());
    Frames(2);
    EXPECT_EQ(LiveTasks(), 0u);
}

TEST_F(OwnerBindingTest, OnlyTheTasksOfTheDeadOwnerAreDropped) {
    Panel* left = MakePanel("left");
    Panel* right = MakePanel("right");
    const Promise<int> answer;
    left->ShowAnswer(answer).BindTo(*left).Forget();
    right->ShowAnswer(answer).BindTo(*right).Forget();
    // Both tasks wait on the same promise, so the single SetResult below would reach either one.
    // The missing "left shows 1" is therefore due to the binding alone.
    Destroy(left->gameObject());
    Frames(1);
    answer.SetResult(1);
    EXPECT_EQ(journal.names(), (std::vector<std::string>{"right shows 1"}));
}

Task<std::string> AwaitChild(Task<> child) {
    try {
        co_await child;
        co_return "finished";
    } catch (const OperationCanceledError&) {
        co_return "cancelled";
    }
}

TEST_F(OwnerBindingTest, ATaskAwaitingADroppedTaskGetsOperationCanceled) {
    Panel* panel = MakePanel("panel");
    const Promise<int> answer;
    // The parent is not bound to the panel. It has to survive and be told, through the exception
    // its await throws, that the child will not finish.
    Task<std::string> parent = AwaitChild(panel->ShowAnswer(answer).BindTo(*panel));
    Destroy(panel->gameObject());
    Frames(1);
    answer.SetResult(1);
    ASSERT_TRUE(parent.IsCompleted());
    EXPECT_EQ(parent.Result(), "cancelled");
}

Task<> RefreshLoop(Journal* journal, int passes) {
    for (int i = 0; i < passes; ++i) {
        co_await Delay(1.0);
        journal->Note("pass");
    }
}

TEST_F(OwnerBindingTest, AnUnboundTaskRunsOnAfterTheComponentThatStartedItIsGone) {
    Panel* panel = MakePanel("panel");
    Task<> loop = RefreshLoop(&journal, 3);
    // This passes the component, not its game object. The loop refers only to the fixture's
    // journal, so it can go on; its passes fall at about 1, 2 and 3 seconds, within the 3.5 that
    // are run.
    Destroy(*panel);
    Seconds(3.5f);
    EXPECT_TRUE(loop.IsSucceeded());
    EXPECT_EQ(journal.steps().size(), 3u);
}

}  // namespace
