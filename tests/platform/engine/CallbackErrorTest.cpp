// Every place where the engine calls game code catches whatever that code throws, standard
// exception or not: the error is logged with its origin, the next callback of the same kind
// still runs and so does the rest of the frame.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/engine/LogCapture.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using Thrower = std::function<void()>;

// Counts the frames in which it updates.
class Ticker : public Component {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Sets up one callback of a kind that throws, then one of the same kind that notes "after" in
// `ran`; both come due in the next frame.
using Site = std::function<void(Runtime&, Ticker&, const Thrower&, std::vector<std::string>& ran)>;

struct ErrorCase {
    const char* name;
    Site site;
    bool standard;       // throws std::runtime_error("boom"), else the int 42
    const char* logged;  // the error line, exactly
};

// googletest finds this by argument-dependent lookup when it reports a parameter, so a failure
// shows the case name and not a dump of the struct's bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class CallbackErrorTable : public enginetest::EngineTest,
                           public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(CallbackErrorTable, AnythingThrownIsLoggedWithItsOriginAndTheFrameGoesOn) {
    const ErrorCase& c = GetParam();
    Ticker* ticker = Make("ticker")->AddComponent<Ticker>();
    // Runs before the capture and the site, so whatever the ticker's first frame brings is over
    // before anything is counted.
    Frames(1);
    LogCapture capture;
    const Thrower thrower =
        c.standard ? Thrower([] { throw std::runtime_error("boom"); }) : Thrower([] { throw 42; });
    // The sites keep references or pointers to this vector inside their callbacks, so it has to
    // outlive the frames run below.
    std::vector<std::string> ran;
    c.site(*runtime, *ticker, thrower, ran);
    const int before = ticker->updates;
    // One frame is too few for some sites: the scene-loaded routine waits for two. The second
    // frame also shows that a callback which threw is not run and logged again.
    Frames(2);
    EXPECT_EQ(ran, std::vector<std::string>{"after"}) << "the next callback of the kind ran";
    EXPECT_EQ(ticker->updates, before + 2) << "the frames went on";
    // Exactly one: a thrower called twice, or an error logged at two levels of the engine, fails
    // here.
    EXPECT_EQ(capture.count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.hasLine(LogLevel::Error, c.logged));
}

void PostedActions(Runtime& rt, Ticker&, const Thrower& thrower, std::vector<std::string>& ran) {
    rt.mainThread().Post(thrower);
    rt.mainThread().Post([&ran] { ran.push_back("after"); });
}

void Hooks(Runtime& rt, Ticker&, const Thrower& thrower, std::vector<std::string>& ran) {
    // Hooks stay registered and run in both frames of the test, so each needs a flag to act once.
    // The flag is shared because a lambda that is not mutable cannot change its own copy, and
    // copies of the closure must agree.
    auto once = std::make_shared<bool>(false);
    rt.AddHook(Phase::Animate, [thrower, once] {
        if (!*once) {
            *once = true;
            // The flag is already set here, as nothing after the throw would run. Set later, it
            // would stay false and the second frame would log a second error.
            thrower();
        }
    });
    rt.AddHook(Phase::Animate, [&ran, once = std::make_shared<bool>(false)] {
        if (!*once) {
            *once = true;
            ran.push_back("after");
        }
    });
}

void DelayedCalls(Runtime&, Ticker& ticker, const Thrower& thrower, std::vector<std::string>& ran) {
    // The name given here is the origin the log must show: "Late" becomes "Invoke Late: boom".
    ticker.Invoke("Late", 0.0f, thrower);
    ticker.Invoke("Later", 0.0f, [&ran] { ran.push_back("after"); });
}

void RoutineSteps(Runtime&, Ticker& ticker, const Thrower& thrower, std::vector<std::string>& ran) {
    // The thrower is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would die with the temporary lambda at the end of this statement, before the
    // routine resumes.
    ticker.StartCoroutine([](Thrower t) -> Routine {
        // Moves the throw out of the StartCoroutine call and into a later step that the engine
        // resumes.
        co_await NextFrame();
        t();
    }(thrower));
    ticker.StartCoroutine([](std::vector<std::string>* r) -> Routine {
        co_await NextFrame();
        r->push_back("after");
    }(&ran));
}

void WaitConditions(Runtime&, Ticker& ticker, const Thrower& thrower,
                    std::vector<std::string>& ran) {
    ticker.StartCoroutine([](Thrower t) -> Routine {
        bool first = true;
        // The condition has to be mutable to change its own `first`. Throwing on the first
        // question would put the error in the setup, not in the frame under test.
        co_await WaitUntil([t, first]() mutable {
            if (first) {  // asked once as the routine starts, then in the next frame
                first = false;
                return false;
            }
            t();
            return true;
        });
    }(thrower));
    // A plain routine stands in for the next callback: a condition that throws must not keep the
    // ticker's other routines from being resumed.
    ticker.StartCoroutine([](std::vector<std::string>* r) -> Routine {
        co_await NextFrame();
        r->push_back("after");
    }(&ran));
}

void SceneLoadedHandlers(Runtime& rt, Ticker& ticker, const Thrower& thrower,
                         std::vector<std::string>& ran) {
    rt.scenes().RegisterScene("Next", [] { return std::vector<std::unique_ptr<GameObject>>{}; });
    // The ticker has to survive the scene change, because its updates are counted and the routine
    // below runs on it.
    DontDestroyOnLoad(ticker.gameObject());
    SceneManager::sceneLoaded() += [thrower](Scene&, LoadSceneMode) { thrower(); };
    SceneManager::LoadScene("Next");
    // The next callback of the kind: the first frame of the new scene's routines.
    ticker.StartCoroutine([](std::vector<std::string>* r) -> Routine {
        co_await NextFrame();
        co_await NextFrame();
        // The name is checked so that "after" also proves the load went through although its
        // handler threw.
        if (SceneManager::GetActiveScene().name() == "Next") {
            r->push_back("after");
        }
    }(&ran));
}

void LoadCompletedHandlers(Runtime& rt, Ticker& ticker, const Thrower& thrower,
                           std::vector<std::string>& ran) {
    rt.scenes().RegisterScene("Next", [] { return std::vector<std::unique_ptr<GameObject>>{}; });
    // With no load time, both loads can complete within the two frames the test runs.
    rt.scenes().SetLoadDuration([](const std::string&) { return 0.0; });
    DontDestroyOnLoad(ticker.gameObject());
    auto first = SceneManager::LoadSceneAsync("Next");
    first->completed += [thrower](AsyncOperation&) { thrower(); };
    // A second load of the same scene has its own operation, so its handler must be called even
    // though the first operation's handler threw.
    auto second = SceneManager::LoadSceneAsync("Next");
    second->completed += [&ran](AsyncOperation&) { ran.push_back("after"); };
}

void SceneBuilders(Runtime& rt, Ticker& ticker, const Thrower& thrower,
                   std::vector<std::string>& ran) {
    rt.scenes().RegisterScene("Broken", [thrower] {
        // Throws before any object is built. The return below is not reached, but it gives the
        // lambda the result type a builder needs.
        thrower();
        return std::vector<std::unique_ptr<GameObject>>{};
    });
    rt.scenes().RegisterScene("Next", [&ran] {
        ran.push_back("after");
        return std::vector<std::unique_ptr<GameObject>>{};
    });
    DontDestroyOnLoad(ticker.gameObject());
    SceneManager::LoadScene("Broken");
    // The delay keeps this request apart from the one for "Broken", yet "Next" must still be built
    // within the test's two frames.
    ticker.Invoke("NextScene", 0.02f, [] { SceneManager::LoadScene("Next"); });
}

void Updates(Runtime&, Ticker& ticker, const Thrower& thrower, std::vector<std::string>& ran) {
    // The type name matters: the expected line, "ticker (Once).Update: ...", is made of the
    // object's name and this one.
    struct Once : Component {
        std::function<void()> call;
        void Update() override {
            if (call) {
                const auto now = std::move(call);
                // A moved-from std::function is in an unspecified state, so it is emptied
                // explicitly, and before the call: after a throw the next frame then finds nothing
                // to run.
                call = nullptr;
                now();
            }
        }
    };
    ticker.gameObject().AddComponent<Once>()->call = thrower;
    ticker.gameObject().AddComponent<Once>()->call = [&ran] { ran.push_back("after"); };
}

// Rows ending in "_int" throw 42, which has no what() to log, hence "unknown exception". The row
// names become test name suffixes, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallbackErrorTable,
    ::testing::Values(
        ErrorCase{"posted_action", PostedActions, true, "main-thread action: boom"},
        ErrorCase{"posted_action_int", PostedActions, false,
                  "main-thread action: unknown exception"},
        ErrorCase{"hook", Hooks, true, "engine service: boom"},
        ErrorCase{"hook_int", Hooks, false, "engine service: unknown exception"},
        ErrorCase{"delayed_call", DelayedCalls, true, "Invoke Late: boom"},
        ErrorCase{"delayed_call_int", DelayedCalls, false, "Invoke Late: unknown exception"},
        ErrorCase{"routine_step_int", RoutineSteps, false, "Coroutine: unknown exception"},
        ErrorCase{"wait_condition", WaitConditions, true, "WaitUntil: boom"},
        ErrorCase{"wait_condition_int", WaitConditions, false, "WaitUntil: unknown exception"},
        ErrorCase{"scene_loaded", SceneLoadedHandlers, true, "sceneLoaded: boom"},
        ErrorCase{"scene_loaded_int", SceneLoadedHandlers, false, "sceneLoaded: unknown exception"},
        ErrorCase{"load_completed_int", LoadCompletedHandlers, false,
                  "AsyncOperation.completed: unknown exception"},
        ErrorCase{"scene_builder_int", SceneBuilders, false,
                  "loading scene 'Broken': unknown exception"},
        ErrorCase{"update_int", Updates, false, "ticker (Once).Update: unknown exception"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
