// The start-up gate, the loading bar and scene switches through the transition scene.
#include <gtest/gtest.h>

#include "core/AsyncLoadScene.h"
#include "core/CoreTypes.h"
#include "core/GameInit.h"
#include "core/Globe.h"
#include "core/LoadingProgress.h"
#include "core/MyEventCenter.h"
#include "core/SwitchScenes.h"
#include "platform/PlatformTypes.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using Roots = std::vector<std::unique_ptr<GameObject>>;

// The start-up scene as the game builds it: "GameInit" and a bar with an image and a label.
// Without a root named "GameInit" the bar's end finds nothing to release.
Roots StartupScene(bool namedGameInit) {
    Roots roots;
    auto init = GameObject::CreateDetached(namedGameInit ? "GameInit" : "Init");
    init->AddComponent<GameInit>();
    roots.push_back(std::move(init));
    auto bar = GameObject::CreateDetached("LoadingBar");
    // The fill must be the first child: the test that stops the bar's tweens takes it by index,
    // while the label is looked up by name.
    auto fill = GameObject::CreateDetached("Fill");
    fill->AddComponent<engine::Image>();
    auto label = GameObject::CreateDetached("Percent");
    label->AddComponent<engine::Text>();
    bar->AddChild(std::move(fill));
    bar->AddChild(std::move(label));
    bar->AddComponent<LoadingProgress>();
    roots.push_back(std::move(bar));
    return roots;
}

class StartupFlowTest : public enginetest::EngineTest {
  protected:
    // Negative means that Level has not opened yet.
    double openedAt = -1.0;
    std::int64_t openedFrame = -1;

    // Registers the scenes and one load time for them all, and hooks the load event before Boot
    // opens, so that no opening of Level is missed.
    void Build(bool withGameInit, double loadSeconds) {
        auto& scenes = runtime->scenes();
        scenes.SetBuildList({"Boot", "Level", "SceneSwitcher", "Park"});
        scenes.RegisterScene("Boot", [withGameInit] { return StartupScene(withGameInit); });
        scenes.RegisterScene("Level", [] { return Roots{}; });
        scenes.RegisterScene("Park", [] { return Roots{}; });
        scenes.SetLoadDuration([loadSeconds](const std::string&) { return loadSeconds; });
        scenes.sceneLoaded += [this](engine::Scene& s, engine::LoadSceneMode) {
            // Keeps the first opening only; later loads of Level must not overwrite it.
            if (s.name() == "Level" && openedAt < 0) {
                // Real time, because game time stands still in the case with a time scale of 0.
                openedAt = runtime->time().realTime;
                openedFrame = runtime->time().frameCount;
            }
        };
        scenes.OpenNow("Boot");
    }
};

// One row of the gate table: the setup and the second at which Level should open.
struct GateCase {
    const char* name;
    bool withGameInit;
    double loadSeconds;
    float timeScale;
    double opensAt;  // < 0: never within the run
};

class StartupGate : public StartupFlowTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(StartupGate, TheNextSceneOpensWhenLoadedAndTheGateIsOpen) {
    const GateCase& c = GetParam();
    Build(c.withGameInit, c.loadSeconds);
    engine::Time::setTimeScale(c.timeScale);
    Seconds(10.0f);
    if (c.opensAt < 0) {
        EXPECT_LT(openedAt, 0.0);
    } else {
        // The load starts in the first frame and the swap comes a frame after the gate opens.
        EXPECT_NEAR(openedAt, c.opensAt, 3.0 / 60.0);
    }
}

// Level opens at the later of the load time and the gate. The bar opens the gate at 4.5 s, so a
// load of 1 s waits until 4.5 and one of 7 s opens at 7. Without the named root the bar releases
// nothing and the cap at 5 s applies. With a time scale of 0 neither the bar nor the cap advances,
// so a finished load still waits.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupGate,
    ::testing::Values(GateCase{"fast_load_waits_for_the_bar", true, 1.0, 1.0f, 4.5},
                      GateCase{"slow_load_opens_when_ready", true, 7.0, 1.0f, 7.0},
                      GateCase{"no_game_init_root_waits_for_the_cap", false, 1.0, 1.0f, 5.0},
                      GateCase{"frozen_time_never_opens", true, 1.0, 0.0f, -1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupFlowTest, TheCapOpensTheGateAfterFiveSecondsWhenTheBarNeverEnds) {
    Build(true, 1.0);
    // A bar whose chain never completes: kill its tweens right away.
    auto* bar = engine::Find("LoadingBar");
    ASSERT_NE(bar, nullptr);
    // One frame lets the bar start its tweens; killed any earlier, there would be none to stop.
    Frames(1);
    engine::Tweens::Kill(bar->child(0)->GetComponent<engine::Image>());
    Seconds(6.0f);
    EXPECT_NEAR(openedAt, 5.0, 3.0 / 60.0);
}

TEST_F(StartupFlowTest, TheLabelReadsZeroUntilTheFirstPhysicsStepThenCountsToNinetyNine) {
    // A load of 20 s keeps the start-up scene, and with it the label, alive through the six
    // seconds this test runs.
    Build(true, 20.0);
    const auto* label = engine::Find("LoadingBar/Percent")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text(), "");
    runtime->Step(0.01f);  // start pass, no fixed step yet
    EXPECT_EQ(label->text(), "0%");
    // This second 0.01 s completes the first fixed step, which is where the label changes to its
    // longer form.
    runtime->Step(0.01f);
    EXPECT_EQ(label->text(), "Loading...0%");
    Seconds(2.0f);
    EXPECT_EQ(label->text(), "Loading...30%");
    Seconds(4.0f);
    EXPECT_EQ(label->text(), "Loading...99%") << "the bar never shows 100";
}

// Runs the start-up through to Level, so that each test begins with a button in a playable scene
// and a recording listener on the event centre.
class SwitchFlowTest : public StartupFlowTest {
  protected:
    SwitchScenes* button = nullptr;
    std::vector<std::string> heard;

    void SetUp() override {
        Build(true, 0.5);
        runtime->scenes().RegisterScene("SceneSwitcher", [] {
            Roots roots;
            auto canvas = GameObject::CreateDetached("Canvas");
            auto text = GameObject::CreateDetached("LoadingText");
            auto* t = text->AddComponent<engine::Text>();
            auto bar = GameObject::CreateDetached("ProgressBar");
            auto* image = bar->AddComponent<engine::Image>();
            auto* loader = canvas->AddComponent<AsyncLoadScene>();
            // The loader keeps plain pointers to the components. They stay valid when the objects
            // move under the canvas, since only ownership changes hands.
            loader->loadingText = t;
            loader->progressBar = image;
            canvas->AddChild(std::move(text));
            canvas->AddChild(std::move(bar));
            roots.push_back(std::move(canvas));
            return roots;
        });
        // Longer than the 4.5 s of the bar, so Level is open by now; the timing test subtracts
        // these five seconds.
        Seconds(5.0f);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Level");
        button = Make("ToPark")->AddComponent<SwitchScenes>();
        button->targetSceneName = "Park";
        // The listener captures the fixture, so it must be removed in TearDown before the fixture
        // goes away.
        MyEventCenter::AddListener(MyEventType::ClosePlayground,
                                   CallBack<>([this] { heard.push_back("ClosePlayground"); }));
    }
    void TearDown() override {
        MyEventCenter::ResetForTests();
        StartupFlowTest::TearDown();
    }
};

TEST_F(SwitchFlowTest, ASwitchGoesThroughTheTransitionSceneCountingFrames) {
    button->OnBtnClick();
    // The event is heard before a single frame has run: it is sent inside the click, not after the
    // delay.
    EXPECT_EQ(heard, std::vector<std::string>{"ClosePlayground"}) << "sent first";
    // The transition scene learns its target from this global, as the button is destroyed along
    // with Level.
    EXPECT_EQ(Globe::nextSceneName, "Park");
    Seconds(0.45f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level");
    // Steps one frame at a time to catch the frame of arrival, from which the count below starts;
    // ten frames is the limit, so a missing switch fails and does not hang.
    for (int i = 0; i < 10 && engine::SceneManager::GetActiveScene().name() != "SceneSwitcher";
         ++i) {
        Frames(1);
    }
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "SceneSwitcher");
    EXPECT_NEAR(runtime->time().time - 5.0, 0.5, 2.0 / 60.0) << "0.5 s after the click";
    const std::int64_t arrived = runtime->time().frameCount;
    const auto* text = engine::Find("Canvas/LoadingText")->GetComponent<engine::Text>();
    Frames(1);
    // The percentage counts frames, not load progress: the load takes 0.5 s, about 30 frames, yet
    // Park has to wait for the hundredth.
    EXPECT_EQ(text->text(), "Loading\u20261%");
    std::int64_t openedParkAt = -1;
    for (int i = 0; i < 200 && openedParkAt < 0; ++i) {
        Frames(1);
        if (engine::SceneManager::GetActiveScene().name() == "Park") {
            openedParkAt = runtime->time().frameCount;
        } else {
            // The label is read only while Park is not open, because it is destroyed with the
            // transition scene.
            EXPECT_NE(text->text(), "Loading\u2026101%");
        }
    }
    EXPECT_GE(openedParkAt - arrived, 100) << "no earlier than the hundredth frame";
    EXPECT_LE(openedParkAt - arrived, 102);
}

TEST_F(SwitchFlowTest, ASecondClickBeforeTheTransitionReplacesTheTarget) {
    button->OnBtnClick();
    auto* other = Make("ToLevel")->AddComponent<SwitchScenes>();
    other->targetSceneName = "Level";
    other->OnBtnClick();
    EXPECT_EQ(heard.size(), 2u);
    // Enough for the whole switch: 0.5 s of delay and about 100 frames, or 1.7 s, make some 2.2 s.
    Seconds(3.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level");
    // Both clicks sent the event, but they share one target, so the later name wins.
    EXPECT_EQ(Globe::nextSceneName, "Level");
}

TEST_F(SwitchFlowTest, TheFakeLoadingCanvasIsHiddenOnEnableAndShownOnClick) {
    GameObject* cover = Make("Cover");
    auto* b = Make("Button")->AddComponent<SwitchScenes>();
    b->fakeLoadingCanvas = cover;
    // The canvas was assigned after the component had already been enabled, so the object is
    // switched off and on to run the enable step with it set.
    b->gameObject().SetActive(false);
    b->gameObject().SetActive(true);
    EXPECT_FALSE(cover->activeSelf());
    b->targetSceneName = "Park";
    b->OnBtnClick();
    EXPECT_TRUE(cover->activeSelf());
}

}  // namespace
