// Time, fixed steps, delayed calls by name and routines.
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Checks game time, fixed steps, named delayed calls and coroutines by running frames and looking
// at what has fired. Probe counts its fixed steps and logs each note as text@frame, so an expected
// string such as late@30 pins down both the event and its frame. The fixture puts one Probe on one
// object, and the tests change the speed of time through the static Time functions. Expected frame
// numbers rest on 60 frames per second.
class Probe : public Component {
  public:
    std::vector<std::string> log;
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount())); }
};

class TimerTest : public enginetest::EngineTest {
  protected:
    // Must stay above probe: members are initialised in declaration order, and probe's initialiser
    // uses go.
    GameObject* go = Make("probe");
    Probe* probe = go->AddComponent<Probe>();
};

TEST_F(TimerTest, FixedStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        float seconds;
        int steps;
    };
    // The counts follow from 50 fixed steps per scaled second: 1 s at scale 0.5 gives 25, at scale
    // 0 none. The tolerance of one step allows for a step that falls right at the end of the
    // interval.
    for (const Case c : {Case{1.0f, 1.0f, 50}, Case{0.5f, 1.0f, 25}, Case{0.0f, 1.0f, 0}}) {
        // One probe serves all the cases, so its counter has to start again for each.
        probe->fixedSteps = 0;
        Time::setTimeScale(c.timeScale);
        Seconds(c.seconds);
        EXPECT_NEAR(probe->fixedSteps, c.steps, 1) << "time scale " << c.timeScale;
    }
}

TEST_F(TimerTest, TimeScaleZeroFreezesGameTimeButNotRealTimeOrUpdates) {
    // Some game time has to pass first, so that a frozen clock can be told from one that was reset
    // to zero.
    Frames(10);
    const float gameBefore = Time::time();
    const float realBefore = Time::realtimeSinceStartup();
    Time::setTimeScale(0.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(Time::time(), gameBefore);
    EXPECT_NEAR(Time::realtimeSinceStartup() - realBefore, 1.0f, 1e-4f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);
}

TEST_F(TimerTest, DelayedCallsRunByDueTimeThenSchedulingOrder) {
    // The call with the longest delay is scheduled first, so scheduling order alone cannot give
    // the expected result. The three equal delays then test the tie.
    probe->Invoke("late", 0.5f, [this] { probe->Note("late"); });
    probe->Invoke("a", 0.25f, [this] { probe->Note("a"); });
    probe->Invoke("b", 0.25f, [this] { probe->Note("b"); });
    probe->Invoke("c", 0.25f, [this] { probe->Note("c"); });
    Seconds(1.0f);
    ASSERT_EQ(probe->log.size(), 4u);
    EXPECT_EQ(probe->log[0].substr(0, 2), "a@");
    EXPECT_EQ(probe->log[1].substr(0, 2), "b@");
    EXPECT_EQ(probe->log[2].substr(0, 2), "c@");
    EXPECT_EQ(probe->log[3].substr(0, 5), "late@");
    EXPECT_EQ(probe->log[3], "late@30") << "due at 0.5 s = frame 30 at 60 fps";
}

TEST_F(TimerTest, ZeroDelayCallFromStartRunsAfterTheWholeStartPassInTheSameFrame) {
    struct Starter : Component {
        std::vector<std::string>* log;
        std::string name;
        void Start() override {
            log->push_back(name + ".Start");
            // Queued during the start pass, yet logged after both Updates: delayed calls have
            // their turn later in the frame, even with no delay.
            Invoke("Later", 0.0f, [this] { log->push_back(name + ".Later"); });
        }
        void Update() override { log->push_back(name + ".Update"); }
    };
    std::vector<std::string> log;
    for (const char* n : {"s1", "s2"}) {
        // log and name are filled in after AddComponent, which works because Start does not run
        // until the frame below.
        auto* s = Make(n)->AddComponent<Starter>();
        s->log = &log;
        s->name = n;
    }
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"s1.Start", "s2.Start", "s1.Update", "s2.Update",
                                             "s1.Later", "s2.Later"}));
}

TEST_F(TimerTest, CancelByNameRepeatingAndIsInvoking) {
    int ticks = 0;
    probe->InvokeRepeating("Tick", 0.0f, 1.0f, [&] { ++ticks; });
    probe->Invoke("Other", 10.0f, [] {});
    // 10 s and 20 s both lie beyond the 3.5 s played, so two calls named Other are still pending
    // when the name is cancelled.
    probe->Invoke("Other", 20.0f, [] {});
    // Stopping halfway between two ticks keeps rounding of the time from changing the count.
    Seconds(3.5f);
    EXPECT_EQ(ticks, 4) << "at 0, 1, 2 and 3 s";
    EXPECT_TRUE(probe->IsInvoking("Other"));
    probe->CancelInvoke("Other");
    EXPECT_FALSE(probe->IsInvoking("Other")) << "every pending copy of the name is cancelled";
    // The repeating Tick is still pending, so the query without a name stays true until
    // CancelInvoke without a name clears the rest.
    EXPECT_TRUE(probe->IsInvoking());
    probe->CancelInvoke();
    EXPECT_FALSE(probe->IsInvoking());
    Seconds(2.0f);
    EXPECT_EQ(ticks, 4);
}

TEST_F(TimerTest, DelayedCallsKeepRunningWhileInactiveAndDieWithTheirOwner) {
    int calls = 0;
    probe->Invoke("A", 0.1f, [&] { ++calls; });
    go->SetActive(false);
    Seconds(0.2f);
    EXPECT_EQ(calls, 1);
    go->SetActive(true);
    probe->Invoke("B", 0.1f, [&] { ++calls; });
    // B is due after 0.1 s but its owner goes first. The count is still 1 after 0.3 s, so the call
    // went with it.
    Destroy(*go);
    Seconds(0.3f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, DelayedCallsFreezeAtTimeScaleZero) {
    int calls = 0;
    probe->Invoke("A", 0.1f, [&] { ++calls; });
    // A frozen second brings the 0.1 s delay no closer, but the call is kept: it fires once time
    // runs again.
    Time::setTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_EQ(calls, 0);
    Time::setTimeScale(1.0f);
    Seconds(0.2f);
    EXPECT_EQ(calls, 1);
}

// Runs to its first co_await inside StartCoroutine, then one segment further whenever a wait ends.
// Waits count from the frame in which they begin: from frame 0, NextFrame resumes on 1, 0.5 s is
// 30 frames and gives 31, and another 0.5 s of real time gives 61.
Routine Steps(Probe* p) {
    p->Note("first");
    co_await NextFrame();
    p->Note("next");
    co_await WaitForSeconds(0.5f);
    p->Note("half");
    co_await WaitForSecondsRealtime(0.5f);
    p->Note("real");
}

TEST_F(TimerTest, RoutineWaitsTable) {
    probe->StartCoroutine(Steps(probe));
    EXPECT_EQ(probe->log, std::vector<std::string>{"first@0"}) << "first segment runs at once";
    Seconds(2.0f);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"first@0", "next@1", "half@31", "real@61"}));
}

TEST_F(TimerTest, RealTimeWaitsRunWhileTimeIsFrozenGameWaitsDoNot) {
    probe->StartCoroutine([](Probe* p) -> Routine {
        co_await WaitForSecondsRealtime(0.25f);
        p->Note("real");
    }(probe));
    probe->StartCoroutine([](Probe* p) -> Routine {
        co_await WaitForSeconds(0.25f);
        p->Note("game");
    }(probe));
    Time::setTimeScale(0.0f);
    Seconds(1.0f);
    ASSERT_EQ(probe->log.size(), 1u);
    EXPECT_EQ(probe->log[0].substr(0, 5), "real@");
}

TEST_F(TimerTest, RoutinesStopWhenTheObjectIsDeactivatedButNotWhenTheComponentIsDisabled) {
    auto loop = [](Probe* p) -> Routine {
        while (true) {
            p->Note("tick");
            co_await NextFrame();
        }
    };
    probe->StartCoroutine(loop(probe));
    probe->setEnabled(false);
    Frames(2);
    // One tick on starting and one for each of two frames makes 3, although the component is
    // disabled.
    EXPECT_EQ(probe->log.size(), 3u);
    go->SetActive(false);
    Frames(2);
    EXPECT_EQ(probe->log.size(), 3u);
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(probe->log.size(), 3u) << "a stopped routine does not come back";
    go->SetActive(false);
    EXPECT_FALSE(probe->StartCoroutine(loop(probe))) << "refused on an inactive object";
}

TEST_F(TimerTest, StopByHandleStopAllAndNestedRoutines) {
    auto forever = [](Probe* p, std::string name) -> Routine {
        while (true) {
            co_await NextFrame();
            p->Note(name);
        }
    };
    const Coroutine a = probe->StartCoroutine(forever(probe, "a"));
    probe->StartCoroutine(forever(probe, "b"));
    Frames(1);
    probe->StopCoroutine(a);
    probe->StopCoroutine(a);  // twice is harmless
    Frames(1);
    // Both routines write on frame 1; after a is stopped, frame 2 has b alone.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"a@1", "b@1", "b@2"}));
    probe->StopAllCoroutines();
    probe->log.clear();

    auto child = [](Probe* p) -> Routine {
        co_await NextFrame();
        p->Note("child");
    };
    // The copy of child lives in this lambda object, not in the coroutine's frame. The lambda is a
    // named local that lasts until the test ends, so child can still be called when the routine
    // runs; a temporary lambda with a capture would not do.
    auto parent = [child](Probe* p) -> Routine {
        co_await child(p);
        p->Note("parent");
    };
    probe->StartCoroutine(parent(probe));
    Frames(3);
    // Two frames have already run, so the child's NextFrame ends on frame 3. The parent goes on in
    // that same frame, without a further wait.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"child@3", "parent@3"}));
}

TEST_F(TimerTest, ARoutineThatThrowsEndsAndTheOthersGoOn) {
    probe->StartCoroutine([](Probe* p) -> Routine {
        co_await NextFrame();
        throw std::runtime_error("broken routine");
        p->Note("never");
    }(probe));
    probe->StartCoroutine([](Probe* p) -> Routine {
        co_await NextFrame();
        co_await NextFrame();
        p->Note("fine");
    }(probe));
    // The first routine throws on frame 1 and the second writes on frame 2 after its two waits, so
    // by frame 3 neither may still count as running.
    Frames(3);
    EXPECT_EQ(probe->log, std::vector<std::string>{"fine@2"});
    EXPECT_EQ(runtime->scheduler().runningCount(), 0u);
}

TEST_F(TimerTest, DestroyingTheOwnerFromInsideItsRoutineIsSafe) {
    probe->StartCoroutine([](GameObject* g) -> Routine {
        co_await NextFrame();
        // The owner is destroyed while its own routine is executing. The segment still runs on to
        // the next co_await, so g must not be used after this point.
        DestroyImmediate(*g);
        co_await NextFrame();
    }(go));
    Frames(3);
    EXPECT_EQ(runtime->scheduler().runningCount(), 0u);
}

TEST_F(TimerTest, WaitUntilAndMainThreadPosts) {
    bool flag = false;
    probe->StartCoroutine([](Probe* p, bool* f) -> Routine {
        co_await WaitUntil([f] { return *f; });
        p->Note("until");
    }(probe, &flag));
    // With the flag still false, these two frames must log nothing; a wait that ended early would
    // show as an earlier frame number.
    Frames(2);
    std::thread worker([this, &flag] { runtime->mainThread().Post([&flag] { flag = true; }); });
    // Joining makes sure that the action is queued before the next frame begins, so frame 3 does
    // not depend on thread timing. The worker only posts; the flag is written when the frame runs
    // the action.
    worker.join();
    Frames(1);
    EXPECT_EQ(probe->log, std::vector<std::string>{"until@3"})
        << "posted actions run before the routine phase of the same frame";
}

}  // namespace
