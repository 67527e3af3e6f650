/*
 * Tests the on-screen debug overlay and two frame-rate counters by driving frames and reading the
 * text and colour of their labels. The overlay is wired while inactive and wakes with its
 * references set. Timer calls and frames then change its labels, while the pacing rows are worked
 * out when the panel opens, from two records handed in earlier and the shared values of the ad
 * manager.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/DebugManager.h"
#include "ads/FPS.h"
#include "ads/UpdateFrame.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/math/Color.h"
#include "platform/ui/Text.h"
#include "tests/ads/AdsTest.h"

namespace adstest {
namespace {

class DebugKitTest : public AdsTest {
  protected:
    engine::Text* Label(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* object = Make(name);
        object->SetParent(parent);
        return object->AddComponent<engine::Text>();
    }

    // The overlay with its panel (closed), open button (hidden), fps object and every label.
    DebugManager* MakeOverlay() {
        engine::GameObject* root = Make("DebugCanvas");
        // Wiring happens while the root is inactive, so the component does not wake until
        // SetActive(true) below, when the fields have been assigned.
        root->SetActive(false);
        auto* overlay = root->AddComponent<DebugManager>();
        engine::GameObject* panel = Make("DebugPanel");
        panel->SetParent(root);
        panel->SetActive(false);
        engine::GameObject* open = Make("OpenButton");
        open->SetParent(root);
        open->SetActive(false);
        engine::GameObject* counter = Make("FPS");
        counter->SetParent(root);
        overlay->debugPanel = panel;
        overlay->button = open;
        overlay->fps = counter;
        for (auto* label :
             {&overlay->Afk_time, &overlay->F_time, &overlay->Inter_time, &overlay->Banner_time,
              &overlay->Banner_hist, &overlay->afkab, &overlay->afkremote, &overlay->afkdefault,
              &overlay->fab, &overlay->fremote, &overlay->fdefault, &overlay->interab,
              &overlay->interremote, &overlay->interdefault, &overlay->AdsProvider,
              &overlay->reward}) {
            *label = Label("Label", panel);
        }
        root->SetActive(true);
        return overlay;
    }
};

TEST_F(DebugKitTest, TheFirstOverlayIsTheInstanceAndSurvivesALaterOneRemovesItself) {
    DebugManager* first = MakeOverlay();
    EXPECT_EQ(AdTimerOverlay::instance.get(), first);
    EXPECT_EQ(first->gameObject().scene(), &runtime->persistentScene());
    DebugManager* second = MakeOverlay();
    const engine::Handle<engine::GameObject> secondObject(&second->gameObject());
    Frames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(AdTimerOverlay::instance.get(), first);
}

TEST_F(DebugKitTest, ItsOpenButtonShowsOnlyInDevelopmentBuilds) {
    runtime->setDevelopmentBuild(false);
    DebugManager* release = MakeOverlay();
    Frames(1);
    EXPECT_FALSE(release->button->activeSelf());
    release->setInterTime();
    EXPECT_FLOAT_EQ(release->interTime, 0.0f) << "the counter still resets";
}

TEST_F(DebugKitTest, TimersCountScaledTimeAndTheBannerHistoryKeepsTheLastThreeIntervals) {
    DebugManager* overlay = MakeOverlay();
    Frames(1);
    EXPECT_TRUE(overlay->button->activeSelf());
    // At 0.25 s a frame these are 8, 50, 120 and 32 frames, exact sums in binary. Each banner
    // event closes one interval, and the fourth pushes the first, 2.0, out of the history.
    for (const float seconds : {2.0f, 12.5f, 30.0f, 8.0f}) {
        Frames(static_cast<int>(seconds * 4), 0.25f);
        overlay->setBannerTime();
    }
    Frames(1, 0.25f);
    EXPECT_EQ(overlay->Banner_hist->text(), "12.5__30.0__8.0__") << "four events, three kept";
    // 0.25 lies exactly between two tenths, and the expected 0.3 means it is rounded away from
    // zero; printf with one decimal would normally give 0.2.
    EXPECT_EQ(overlay->Banner_time->text(), "0.3") << "0.25 s since the last banner event";

    overlay->setInterTime();
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "InterTime"));
    // Ten frames at scale 0 would add 2.5 s if real time were counted. Only the six later frames
    // count, and 6 x 0.25 is 1.5.
    engine::Time::setTimeScale(0.0f);
    Frames(10, 0.25f);
    engine::Time::setTimeScale(1.0f);
    Frames(6, 0.25f);
    EXPECT_EQ(overlay->Inter_time->text(), "1.5");
    // The forced and AFK labels show what the caller passes in and change at once, with no frame
    // in between.
    overlay->updateForceTimeInterval(42.2f);
    EXPECT_EQ(overlay->F_time->text(), "42.2");
    overlay->resetForceTime();
    EXPECT_EQ(overlay->F_time->text(), "0.0");
    overlay->updateAFKTimeInterval(3.0f);
    EXPECT_EQ(overlay->Afk_time->text(), "3.0");
}

struct PacingRowCase {
    float interAds;
    const char* ab;
    const char* remote;
    const char* builtIn;
};

class PacingRowTest : public DebugKitTest, public ::testing::WithParamInterface<PacingRowCase> {};

TEST_P(PacingRowTest, ExactlyOneLabelOfARowShowsTheValueInForce) {
    const PacingRowCase& c = GetParam();
    DebugManager* overlay = MakeOverlay();
    // Both records are ordered AFK, forced, interstitial, so 25 and 50 are the figures that matter
    // for this row.
    overlay->initData({15, 60, 25});
    overlay->initRemoteData({15, 60, 50});
    BaseAdsManager::INTER_ADS = c.interAds;
    overlay->onClickDebugPanel();
    EXPECT_TRUE(overlay->debugPanel->activeSelf());
    EXPECT_EQ(overlay->interab->text(), c.ab);
    EXPECT_EQ(overlay->interremote->text(), c.remote);
    EXPECT_EQ(overlay->interdefault->text(), c.builtIn);
}

// 25 matches the built-in record and 50 the remote one. 40 matches neither, so it appears under ab
// as a value from outside both. 0.5 keeps its decimal, while whole numbers print without one.
INSTANTIATE_TEST_SUITE_P(InterstitialRow, PacingRowTest,
                         ::testing::Values(PacingRowCase{25.0f, "-", "-", "25"},
                                           PacingRowCase{50.0f, "-", "50", "-"},
                                           PacingRowCase{40.0f, "40", "-", "-"},
                                           PacingRowCase{0.5f, "0.5", "-", "-"}));

TEST_F(DebugKitTest, EachOpeningRefreshesTheRowsAndTheProvider) {
    DebugManager* overlay = MakeOverlay();
    overlay->initData({15, 60, 25});
    overlay->initRemoteData({15, 60, 50});
    BaseAdsManager::AFK_ADS = 20.0f;
    overlay->onClickDebugPanel();
    EXPECT_EQ(overlay->afkab->text(), "20");
    EXPECT_FLOAT_EQ(overlay->AfkAB, 20.0f);
    EXPECT_EQ(overlay->AdsProvider->text(), "") << "no provider object: the label keeps its text";
    overlay->onClickDebugPanel();
    EXPECT_FALSE(overlay->debugPanel->activeSelf());

    // The provider is recognised by the name of an object in the scene; these two carry no manager
    // component.
    Make("ToponAdsManager");
    Make("MAXAdsManager");
    // Changed while the panel is closed; the row picks it up on the next opening.
    BaseAdsManager::AFK_ADS = 15.0f;
    overlay->onClickDebugPanel();
    EXPECT_EQ(overlay->AdsProvider->text(), "MAX") << "the later test wins";
    EXPECT_EQ(overlay->afkab->text(), "-");
    EXPECT_EQ(overlay->afkremote->text(), "15") << "equal to both: the remote default first";
    overlay->onClickFps();
    EXPECT_FALSE(overlay->fps->activeSelf());
}

TEST_F(DebugKitTest, TheTestRewardColoursItsLabelYellowForTwoSecondsAndTheTestButtonIsSafe) {
    DebugManager* overlay = MakeOverlay();
    MakeQueue();
    overlay->showReward();  // no ad network yet: nothing happens
    overlay->test();
    Frames(2);
    EXPECT_EQ(overlay->reward->color(), engine::Color::white());

    FakeNetworkManager* network = StartNetwork();
    overlay->showReward();
    EXPECT_EQ(BaseAdsManager::rewardType, BaseAdsManager::RewardType::Test);
    network->GrantFromSdkThread();
    Frames(1);
    EXPECT_EQ(overlay->reward->color(), engine::Color::yellow());
    // The reward frame plus 119 more stay just under two seconds at 60 frames a second; the next
    // two frames pass the limit.
    Frames(119);
    EXPECT_EQ(overlay->reward->color(), engine::Color::yellow());
    Frames(2);
    EXPECT_EQ(overlay->reward->color(), engine::Color::white());
    overlay->test();
    EXPECT_TRUE(network->crunning) << "the forced-interstitial timer runs";
}

TEST_F(DebugKitTest, TheFrameCounterShowsFifteenUntilItsFirstSecondThenTheMeanRate) {
    auto* label = Make("FpsText")->AddComponent<engine::Text>();
    auto* fps = Make("FPS")->AddComponent<FPS>();
    fps->fpsText = label;
    // Thirty frames bring the clock to the edge of the first second, before a rate has been
    // measured. The next 31 carry it over, and 30 frames in a second read as 30.00.
    Frames(30, 1.0f / 30.0f);
    EXPECT_EQ(label->text(), "FPS:15.00");
    Frames(31, 1.0f / 30.0f);
    EXPECT_EQ(label->text(), "FPS:30.00");
    EXPECT_EQ(fps->gameObject().scene(), &runtime->persistentScene());
}

TEST_F(DebugKitTest, UpdateFrameSetsTheTargetRateAndCountsOnlyWhenShown) {
    engine::GameObject* hidden = Make("Hidden");
    hidden->SetActive(false);
    auto* quiet = hidden->AddComponent<UpdateFrame>();
    // FPS is set before activation because the target rate is applied on waking; the check below
    // passes without a frame.
    quiet->FPS = 30;
    quiet->m_Text = Make("QuietText")->AddComponent<engine::Text>();
    hidden->SetActive(true);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_EQ(quiet->m_Text->color(), engine::Color::clear());

    engine::GameObject* shown = Make("Shown");
    shown->SetActive(false);
    auto* counter = shown->AddComponent<UpdateFrame>();
    counter->showFPS = true;
    counter->m_Text = Make("Text")->AddComponent<engine::Text>();
    shown->SetActive(true);
    EXPECT_EQ(counter->m_Text->color(), engine::Color::green());
    Frames(40);
    // stoi throws on an empty text, so a rate that was not written fails the test. The limits
    // allow one frame either way in the half second: 29 x 2 is 58 and 31 x 2 is 62.
    const int shownRate = std::stoi(counter->m_Text->text());
    EXPECT_GE(shownRate, 58) << "about 30 frames a half second, doubled";
    EXPECT_LE(shownRate, 62);
    Frames(40);
    EXPECT_EQ(quiet->m_Text->text(), "");
}

}  // namespace
}  // namespace adstest
