// The icon ad and its timed reward, driven through the exchange client and the HTTP client
// over a scripted network.
#include <gtest/gtest.h>

#include <cmath>

#include "ads/IconAds.h"
#include "ads/IconController.h"
#include "ads/IconRewardPayment.h"
#include "ads/native/RavoNativeAdsCore.h"
#include "core/TagIDs.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/ads/native/NativeAdsTest.h"

namespace {

using engine::LogLevel;
using nativetest::BidAnswer;
using nativetest::kSingapore;
using nativetest::ScriptedReply;
using nativetest::TestBid;

// SetUp serves these as 64x64, 200x100 and 100x200 pictures; the last two have shapes that must
// shrink to fit a square box.
constexpr const char* kImage = "http://127.0.0.1/ad.pic";
constexpr const char* kWide = "http://127.0.0.1/wide.pic";
constexpr const char* kTall = "http://127.0.0.1/tall.pic";

// The icon's objects as the game's scene holds them: the controller on a surviving root, the
// icon ad under it with its picture, pedestal, buttons, counter and the reward panel.
struct IconRig {
    // Plain pointers into the scene, filled by BuildRig. Nothing is deleted through them.
    IconController* controller = nullptr;
    IconAds* ads = nullptr;
    engine::Image* icon = nullptr;
    engine::GameObject* pedestal = nullptr;
    engine::Button* adsButton = nullptr;
    engine::Button* close = nullptr;
    engine::Slider* slider = nullptr;
    engine::GameObject* award = nullptr;
    engine::Button* claim = nullptr;
    engine::Text* rewardNum = nullptr;
    engine::Text* chance = nullptr;
};

engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
    auto* child = engine::GameObject::Create(name);
    child->SetParent(&parent, false);
    // The returned transform is dropped on purpose: the call is there so that the child has a
    // RectTransform, which the picture-size test later fetches with GetComponent.
    engine::RectTransform::Of(*child);
    return child;
}

// Builds the objects first and the two game components last, so that the components' fields can
// point at finished objects. `box` is the side of the square given to both the icon's root and its
// picture, and pictures are fitted into it.
IconRig BuildRig(float box = 100.0f) {
    IconRig rig;
    auto* root = engine::GameObject::Create("RavoAds");
    root->AddComponent<engine::Canvas>();
    auto* holder = Child(*root, "IconController");
    auto* iconRoot = Child(*holder, "RavoIcon");
    engine::RectTransform::Of(*iconRoot).setSizeDelta({box, box});
    rig.pedestal = Child(*iconRoot, "Pedestal");
    auto* iconObject = Child(*iconRoot, "Icon");
    engine::RectTransform::Of(*iconObject).setSizeDelta({box, box});
    rig.icon = iconObject->AddComponent<engine::Image>();
    rig.adsButton = iconObject->AddComponent<engine::Button>();
    auto* closeObject = Child(*iconRoot, "FakeCloseButton");
    rig.close = closeObject->AddComponent<engine::Button>();
    auto* spin = Child(*iconRoot, "ShowImage");
    rig.slider = Child(*iconRoot, "Slider")->AddComponent<engine::Slider>();
    // This text, the reward number and the claim button are not assigned to the controller below,
    // yet the reward test expects the controller to use them. They are reached through the
    // hierarchy, so their names and nesting matter.
    rig.chance = Child(*Child(*iconRoot, "Counter"), "ChanceValue")->AddComponent<engine::Text>();
    rig.award = Child(*holder, "AwardPanel");
    rig.rewardNum = Child(*Child(*Child(*rig.award, "RewardPanel"), "CenterContent"), "RewardNum")
                        ->AddComponent<engine::Text>();
    rig.claim = Child(*rig.award, "Claim")->AddComponent<engine::Button>();
    // Starts hidden, so that the reward test can see the panel open and close.
    rig.award->SetActive(false);

    // Created before IconAds, which gets a pointer to it below.
    rig.controller = holder->AddComponent<IconController>();
    rig.controller->showImage = spin;
    rig.controller->fakeCloseButton = closeObject;
    rig.controller->cashGetTimerDisplay = rig.slider;
    rig.controller->awardPanelGObj = rig.award;
    rig.ads = iconRoot->AddComponent<IconAds>();
    rig.ads->pedestal = rig.pedestal;
    rig.ads->icon = rig.icon;
    rig.ads->adsButton = rig.adsButton;
    // The same close object is known in two forms: here by its button component, in the controller
    // by its game object.
    rig.ads->fakeCloseButton = rig.close;
    rig.ads->iconController = rig.controller;
    return rig;
}

class IconAdsTest : public nativetest::NativeAdsTest {
  protected:
    // Holds null pointers until a test calls Build.
    IconRig rig;

    void SetUp() override {
        NativeAdsTest::SetUp();
        // The scenes are empty because the icon's behaviour depends on the active scene's name,
        // not on its contents.
        for (const char* scene : {"MyMainScene", "SceneSwitcher", "AmusementPark"}) {
            runtime->scenes().RegisterScene(
                scene, [] { return std::vector<std::unique_ptr<engine::GameObject>>{}; });
        }
        runtime->scenes().OpenNow("MyMainScene");
        network->Script(kImage, ScriptedReply::Respond(200, nativetest::Picture(64, 64, 4000)));
        network->Script(kWide, ScriptedReply::Respond(200, nativetest::Picture(200, 100, 10)));
        network->Script(kTall, ScriptedReply::Respond(200, nativetest::Picture(100, 200, 10)));
        auto& core = RavoAds::RavoNativeAdsCore::Instance();
        // Set before InitAsync. With this region the bids are asked from the Singapore endpoint,
        // the one that Ad scripts and Posts counts.
        core.region = "VN";
        auto init = core.InitAsync();
        // Start-up is finished before a test builds its icon, so the icon's own delays are the
        // only ones the tests have to time.
        ASSERT_TRUE(Until([&] { return init.IsCompleted(); }));
    }
    void TearDown() override {
        // The reward test installs a callback that captures a local vector. Left in place, it
        // would refer to a dead object once that test has returned. The time scale is put back for
        // the same kind of reason: a test that stopped early could leave game time frozen.
        IconRewardPayment::Install(nullptr);
        engine::Time::setTimeScale(1.0f);
        NativeAdsTest::TearDown();
    }

    // Runs the frame loop for `seconds` of game time, letting network threads answer.
    void Play(float seconds, float dt = 0.05f) {
        // The end is measured on the game clock from now. Play stops on the first frame at or past
        // it, so it can overrun by up to about one frame, and repeated calls add up. The tests
        // leave a margin around a deadline for this reason, such as 58 s and then 3 s around a 60
        // s wait.
        const double until = runtime->time().time + seconds;
        ASSERT_TRUE(runtime->PumpUntil([&] { return runtime->time().time >= until; }, 60.0f, dt));
    }
    void Build(float box = 100.0f) {
        rig = BuildRig(box);
        // One frame lets the new components start before the test looks at them.
        Frames(1);
    }
    // Replaces the standing answer, so it decides what the next loads get and leaves the ad
    // already on show alone. The number n goes into the title, link and tracker addresses, which
    // lets a test tell from a hit which ad caused it.
    void Ad(int n, const std::string& image = kImage) {
        TestBid bid;
        bid.title = "ad" + std::to_string(n);
        bid.image = image;
        bid.link = "http://127.0.0.1/store/" + std::to_string(n);
        bid.imptrackers = {"http://127.0.0.1/imp/" + std::to_string(n)};
        bid.clicktrackers = {"http://127.0.0.1/click/" + std::to_string(n)};
        network->Set(kSingapore, ScriptedReply::Json(BidAnswer({bid})));
    }
    std::size_t Posts() const { return network->count(kSingapore); }
    std::size_t Hits(const std::string& path) const {
        return network->count("http://127.0.0.1" + path);
    }
    // True only if the picture's object and its parents are active, so it also notices a hidden
    // root.
    bool IconShown() const { return rig.icon->gameObject().activeInHierarchy(); }
};

TEST_F(IconAdsTest, LoadsShowsReportsAndRefreshes) {
    Ad(1);
    Build();
    EXPECT_FALSE(IconShown()) << "hidden until the first ad arrives";
    // The first load is due about 5 s after the icon starts: nothing has been asked at 4.9 s, and
    // the next 0.6 s takes the clock past it.
    Play(4.9f);
    EXPECT_EQ(Posts(), 0u);
    Play(0.6f);
    // The impression is reported after the ad is on show, so once it has arrived the checks below
    // can read the icon without further waiting.
    ASSERT_TRUE(Until([&] { return Hits("/imp/1") == 1; }));
    EXPECT_TRUE(IconShown());
    EXPECT_TRUE(rig.pedestal->activeInHierarchy());
    EXPECT_TRUE(rig.icon->sprite());
    EXPECT_EQ(rig.ads->targetUrl, "http://127.0.0.1/store/1");
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "Load111 Successful"));
    EXPECT_TRUE(log.contains(LogLevel::Info, "JvqLog:impTracker result;"));

    Ad(2);
    Play(58.0f, 0.1f);
    EXPECT_EQ(Posts(), 1u) << "the next load waits 60 s";
    Play(3.0f, 0.1f);
    ASSERT_TRUE(Until([&] { return Hits("/imp/2") == 1; }));
    EXPECT_EQ(Posts(), 2u);
    EXPECT_TRUE(
        log.hasLine(LogLevel::Warning, "Wait out of time(60s): Refresh new ravo ads to display."));
    EXPECT_EQ(Hits("/imp/1"), 1u) << "each ad is reported once";
}

TEST_F(IconAdsTest, AnImpressionWaitsUntilTheIconIsSeen) {
    Ad(1);
    Build();
    // The switcher hides the icon ad after it started; loading goes on.
    Play(1.0f);
    rig.ads->gameObject().SetActive(false);
    Play(5.0f);
    ASSERT_TRUE(Until([&] { return rig.ads->isLoaded; }));
    // Leaves time for a wrong report to arrive; checking at once could pass merely because the
    // request had not been sent yet.
    Play(0.5f);
    EXPECT_EQ(Hits("/imp/1"), 0u) << "nobody saw it";

    // Replaced while hidden: the first ad is never reported.
    Ad(2);
    Play(61.0f, 0.1f);
    ASSERT_TRUE(Until([&] { return Posts() == 2; }));
    Play(1.0f);
    EXPECT_EQ(Hits("/imp/1"), 0u);
    EXPECT_EQ(Hits("/imp/2"), 0u);

    // Showing the icon releases the report for the ad it holds now, which is the second one.
    rig.ads->gameObject().SetActive(true);
    ASSERT_TRUE(Until([&] { return Hits("/imp/2") == 1; }));
    Play(1.0f);
    EXPECT_EQ(Hits("/imp/1"), 0u);
    EXPECT_EQ(Hits("/imp/2"), 1u);
}

TEST_F(IconAdsTest, TheIconShowsOnlyInTheMenuAndThePark) {
    Ad(1);
    Build();
    // LoadScene takes effect over the following frames, unlike OpenNow in SetUp, so the test plays
    // on before looking. The icon outlives the change because its root survives scene loads.
    runtime->scenes().LoadScene("SceneSwitcher");
    Play(6.0f);
    ASSERT_TRUE(Until([&] { return rig.ads->isLoaded; }));
    Play(0.5f);
    EXPECT_FALSE(IconShown());
    EXPECT_EQ(Hits("/imp/1"), 0u) << "delivered in another scene: not seen yet";
    runtime->scenes().LoadScene("AmusementPark");
    ASSERT_TRUE(Until([&] { return Hits("/imp/1") == 1; }));
    EXPECT_TRUE(IconShown());
    runtime->scenes().LoadScene("SceneSwitcher");
    Frames(2);
    EXPECT_FALSE(IconShown());
    runtime->scenes().LoadScene("MyMainScene");
    Frames(2);
    EXPECT_TRUE(IconShown());
    // Returning to the menu shows the same ad again without a second report.
    EXPECT_EQ(Hits("/imp/1"), 1u);
}

TEST_F(IconAdsTest, PicturesFitTheReferenceBoxEveryTime) {
    Ad(1, kWide);
    Build(100.0f);
    Play(5.5f);
    ASSERT_TRUE(Until([&] { return rig.ads->isLoaded; }));
    auto& rect = *rig.icon->gameObject().GetComponent<engine::RectTransform>();
    // The scale is the smaller of 100/200 and 100/100, so 200x100 becomes 100x50.
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 100.0f);
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, 50.0f);
    Ad(2, kTall);
    Play(61.0f, 0.1f);
    // The post count rises when the request leaves, before the picture is there, so the impression
    // is awaited as well.
    ASSERT_TRUE(Until([&] { return Posts() == 2 && Hits("/imp/2") == 1; }));
    // The scale is 100/200, giving 50x100. Fitted into the previous ad's 100x50 instead, the
    // picture would shrink to 25x50, and a little more with later ads.
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 50.0f) << "fitted in the box, not in the previous ad";
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, 100.0f);

    // An ad whose picture failed keeps the last picture and its size.
    Ad(3, "http://127.0.0.1/missing.pic");
    Play(61.0f, 0.1f);
    ASSERT_TRUE(Until([&] { return Posts() == 3 && Hits("/imp/3") == 1; }));
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 50.0f);
    // Fitting a picture without a size could divide zero by zero, which would show up here as NaN.
    EXPECT_FALSE(std::isnan(rect.sizeDelta().y));
    EXPECT_TRUE(rig.icon->sprite());
    // The link moves on to the new ad even though the old picture stays.
    EXPECT_EQ(rig.ads->targetUrl, "http://127.0.0.1/store/3");
}

TEST_F(IconAdsTest, FailedLoadsAreRetriedEveryThreeSeconds) {
    // The wait starts when the failure is in. Held answers bring it at a known frame: from a
    // worker thread it would come at a game time that depends on the machine's load.
    network->Set(kSingapore, ScriptedReply::Fail("Connection refused").Held());
    Build();
    Play(5.2f);
    EXPECT_EQ(Posts(), 1u);
    // One turn releases the held failure, sees no new post after 2.9 s, and sees one after 3.1 s.
    // That new post is held in turn, so the next wait starts only with the next Release. The posts
    // go from 1 to 4.
    for (std::size_t retry = 1; retry <= 3; ++retry) {
        network->Release();
        Play(2.9f);
        EXPECT_EQ(Posts(), retry) << "retry " << retry << " came before 3 s";
        Play(0.2f);
        EXPECT_EQ(Posts(), retry + 1) << "retry " << retry << " did not come after 3 s";
    }
    std::size_t failed = 0;
    for (const std::string& e : AdEvents()) {
        failed += e == "Ad:FailedShow:OfferWall:Ravo:Icon:InternalError" ? 1 : 0;
    }
    // Four posts have gone out, but the fourth is still held, so only three failures have been
    // reported.
    EXPECT_EQ(failed, 3u);

    // A no-bid answer is "no ad" as well: the retries go on, and an ad then shows.
    network->Release();
    network->Set(kSingapore, ScriptedReply::Json("{\"ext\":{\"nbr\":2}}"));
    // Post 5 is the first to get the no-bid answer. Reaching 6 shows that such an answer is
    // followed by another try.
    ASSERT_TRUE(Until([&] { return Posts() == 6; }, 20.0f));
    Ad(1);
    Play(3.5f);
    ASSERT_TRUE(Until([&] { return rig.ads->isLoaded; }));
    EXPECT_TRUE(IconShown());
}

TEST_F(IconAdsTest, AClickOpensTheLinkFiresTheTrackersAndAsksForAnotherAd) {
    Ad(1);
    Build();
    Play(5.2f);
    ASSERT_TRUE(Until([&] { return rig.ads->isLoaded; }));
    Play(0.2f);
    // Within the cooldown after the load: the link opens, but no refresh starts.
    rig.adsButton->onClick().Invoke();
    ASSERT_TRUE(
        Until([&] { return log.hasLine(LogLevel::Info, "Link refresh is cooling down..."); }));
    EXPECT_EQ(Hits("/click/1"), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Info, "JvqLog:clickTracker Result: "));
    EXPECT_EQ(runtime->Service<engine::UrlOpener>().opened(),
              (std::vector<std::string>{"http://127.0.0.1/store/1"}));
    EXPECT_EQ(Posts(), 1u);

    // Takes the clock past the cooldown, so that the next press may start a load.
    Play(2.0f);
    Ad(2);
    rig.close->onClick().Invoke();  // the close-styled button opens the ad too
    ASSERT_TRUE(Until([&] { return Posts() == 2; }));
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "Link start refresh!"));
    // Ad(2) changed only what the next load brings. The icon still held ad 1 when the button was
    // pressed, so ad 1's tracker is hit again.
    EXPECT_EQ(Hits("/click/1"), 2u);
    std::size_t clicks = 0;
    for (const std::string& e : AdEvents()) {
        clicks += e == "Ad:Clicked:OfferWall:Ravo:Icon" ? 1 : 0;
    }
    EXPECT_EQ(clicks, 2u);
    // The new load replaced the pending 60 s wait: only one more load follows a minute later.
    ASSERT_TRUE(Until([&] { return Hits("/imp/2") == 1; }));
    Play(61.0f, 0.1f);
    // Had the first load's 60 s wait survived the click, it would have run out within these 61 s
    // and made a fourth post.
    EXPECT_EQ(Posts(), 3u);
}

TEST_F(IconAdsTest, AClickWithoutAnAdOnlyReports) {
    network->Set(kSingapore, ScriptedReply::Fail("Connection refused"));
    Build();
    // Pressed one frame after the icon starts, long before the first load at 5 s, so there is no
    // link to open.
    rig.adsButton->onClick().Invoke();
    Frames(2);
    EXPECT_TRUE(runtime->Service<engine::UrlOpener>().opened().empty());
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"Ad:Clicked:OfferWall:Ravo:Icon"}));
}

TEST_F(IconAdsTest, TheTimedRewardRisesPerClaimAndIsPaidOnce) {
    // Refused loads keep ads out of this test; only the reward timer matters.
    network->Set(kSingapore, ScriptedReply::Fail("Connection refused"));
    Build();
    EXPECT_FALSE(rig.controller->canReceiveAward);
    const float before = rig.slider->value();
    engine::Time::setTimeScale(0.0f);
    Frames(200);
    EXPECT_FLOAT_EQ(rig.slider->value(), before) << "the timer runs on game time";
    engine::Time::setTimeScale(1.0f);
    // The reward is due after 100 s of game time: 99 s is too early, 100.5 s is enough.
    Play(99.0f, 0.1f);
    EXPECT_FALSE(rig.controller->canReceiveAward);
    Play(1.5f, 0.1f);
    ASSERT_TRUE(rig.controller->canReceiveAward);
    EXPECT_FLOAT_EQ(rig.slider->value(), 1.0f);
    EXPECT_TRUE(rig.controller->fakeCloseButton->activeSelf());

    std::vector<int> paid;
    IconRewardPayment::Install([&](int amount) {
        paid.push_back(amount);
        return true;
    });
    rig.controller->OpenRewardPanel();
    EXPECT_TRUE(rig.award->activeSelf());
    EXPECT_EQ(rig.rewardNum->text(), "100");
    rig.claim->onClick().Invoke();
    rig.claim->onClick().Invoke();  // a second press pays nothing: no reward is due
    EXPECT_EQ(paid, (std::vector<int>{100}));
    EXPECT_FALSE(rig.award->activeSelf());
    // The label already shows what the next claim will pay.
    EXPECT_EQ(rig.chance->text(), " +200");
    EXPECT_FLOAT_EQ(rig.slider->value(), 0.0f);

    for (int claim = 2; claim <= 9; ++claim) {
        // Setting the flag by hand skips the 100 s wait, and ResetTimer then pays as a claim does.
        rig.controller->canReceiveAward = true;
        rig.controller->ResetTimer();
    }
    // Claim n pays 100 times n up to 800: the eighth pays 800, and so does the ninth instead of
    // 900.
    EXPECT_EQ(paid, (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800, 800}));
    EXPECT_EQ(rig.chance->text(), " +800");
}

TEST_F(IconAdsTest, WithoutACounterTheRewardGoesToTheStoredBalance) {
    network->Set(kSingapore, ScriptedReply::Fail("Connection refused"));
    Build();
    IconRewardPayment::Install(nullptr);
    // Starting from 7 shows that the 100 is added to the balance and does not replace it: 107.
    engine::PlayerPrefs::SetInt(TagIDs::SavedGemNum, 7);
    rig.controller->canReceiveAward = true;
    rig.controller->ResetTimer();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0), 107);
}

}  // namespace
