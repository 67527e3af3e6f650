// The native banner: its manager, its view and the letters between them, over a scripted
// network, with the message bus pumped once per frame after the per-frame updates.
#include <gtest/gtest.h>

#include "ads/native/AdImage.h"
#include "ads/native/RavoNativeAds.h"
#include "ads/native/RavoNativeAdsCore.h"
#include "ads/native/RavoNativeAdsManager.h"
#include "ads/native/Test.h"
#include "core/SimpleMail.h"
#include "core/SimpleMailManager.h"
#include "core/SimpleSendBox.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/RectTransform.h"
#include "tests/ads/native/NativeAdsTest.h"

namespace {

using engine::LogLevel;
using nativetest::BidAnswer;
using nativetest::kSingapore;
using nativetest::ScriptedReply;
using nativetest::TestBid;
using RavoAds::RavoNativeAds;
using RavoAds::RavoNativeAdsManager;

// Delivers the bus's letters after every per-frame update, as the start-up component does.
class BusPump : public engine::Component {
  public:
    // A letter pushed between frames arrives by the end of the next one, which is why the tests
    // pump one frame before they look at the view.
    void LateUpdate() override { SimpleMailManager::Instance().Update(); }
};

// Turns each event of the manager into a line of text in events, in the order raised, so that a
// test can compare the whole sequence and notice extra or missing events.
class BannerTest : public nativetest::NativeAdsTest {
  protected:
    RavoNativeAdsManager& manager = RavoNativeAdsManager::Instance();
    std::vector<std::string> events;

    // The base set-up comes first, because the pump and the scripted picture need its runtime and
    // network. The manager is one shared instance, so it is reset before it is initialised, or the
    // previous test would leak into this one.
    void SetUp() override {
        NativeAdsTest::SetUp();
        manager.ResetForTests();
        Make("Pump")->AddComponent<BusPump>();
        // The picture is twice as wide as it is high, which the proportions test relies on.
        network->Script("http://127.0.0.1/ad.pic",
                        ScriptedReply::Respond(200, nativetest::Picture(200, 100, 3000)));
        RavoAds::RavoNativeAdsCore::Instance().region = "PH";
        auto init = manager.InitAsync();
        ASSERT_TRUE(Until([&] { return init.IsCompleted(); }));
        init.Result();
        manager.OnNativeAdsLoaded +=
            [this](std::string t, RavoAds::RavoAdsInfo) { events.push_back("loaded:" + t); };
        manager.OnNativeAdsLoadFailed +=
            [this](std::string t, RavoAds::RavoAdsErrorInfo e, RavoAds::RavoAdsInfo) {
                events.push_back("load failed:" + t + ":" + e.errorInof());
            };
        manager.OnNativeAdsDisplayed +=
            [this](std::string t, RavoAds::RavoAdsInfo) { events.push_back("displayed:" + t); };
        manager.OnNativeAdsDisplayFailed +=
            [this](std::string t, RavoAds::RavoAdsErrorInfo e, RavoAds::RavoAdsInfo) {
                events.push_back("display failed:" + t + ":" + e.errorInof());
            };
        manager.OnNativeAdsClicked +=
            [this](std::string t, RavoAds::RavoAdsInfo) { events.push_back("clicked:" + t); };
    }
    // The handlers capture this fixture, which is destroyed after the test, so the shared manager
    // must not keep them.
    void TearDown() override {
        NativeAdsTest::TearDown();
        manager.ResetForTests();
    }

    // Waits in the runtime's time, not the wall clock, and may overshoot by part of a frame. A
    // failed assertion here leaves only this helper, and the calling test goes on.
    void Play(float seconds) {
        const double until = runtime->time().time + seconds;
        ASSERT_TRUE(runtime->PumpUntil([&] { return runtime->time().time >= until; }, 30.0f));
    }
    // Returns null when no banner was made. The pointer does not own the view, so it must not be
    // used once the view's object is destroyed.
    RavoNativeAds* CreateBanner() {
        auto created = manager.CreatNaticeAds(nullptr);
        const engine::Handle<engine::GameObject> banner = Await(created);
        return banner ? banner->GetComponent<RavoNativeAds>() : nullptr;
    }
    // Replaces the exchange's answer with a single bid. The number n goes into the store,
    // impression and click paths, so Hits can tell the second ad's reports from the first's.
    void Ad(const std::string& title, int n = 1) {
        TestBid bid;
        bid.title = title;
        bid.link = "http://127.0.0.1/store/" + std::to_string(n);
        bid.imptrackers = {"http://127.0.0.1/imp/" + std::to_string(n)};
        bid.clicktrackers = {"http://127.0.0.1/click/" + std::to_string(n)};
        network->Set(kSingapore, ScriptedReply::Json(BidAnswer({bid})));
    }
    void LoadAndShow() {
        auto load = manager.LoadNativeAds();
        Await(load);
        manager.ShowNativeAds();
    }
    // The path needs its leading slash, as it is appended straight to the host.
    std::size_t Hits(const std::string& path) const {
        return network->count("http://127.0.0.1" + path);
    }
};

TEST_F(BannerTest, LoadsShowsAndReportsTheImpressionTwoSecondsLater) {
    RavoNativeAds* view = CreateBanner();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->gameObject().activeSelf()) << "the view hides itself when made";
    EXPECT_EQ(view->gameObject().scene(), &runtime->persistentScene());
    Ad("Truck Tycoon");
    auto load = manager.LoadNativeAds();
    Await(load);
    // The load hands the ad over by letter, so the pump has to run before the view holds its title
    // and picture.
    Frames(1);
    EXPECT_EQ(view->title->text(), "Truck Tycoon");
    ASSERT_TRUE(view->content->sprite());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:Ads Loaded"}));
    EXPECT_TRUE(manager.isLoaded);

    manager.ShowNativeAds();
    EXPECT_TRUE(view->gameObject().activeSelf());
    // Showing uses up the loaded ad, so the flag drops back.
    EXPECT_FALSE(manager.isLoaded);
    EXPECT_EQ(events.back(), "displayed:Ads Displayed");
    // The two waits close in on the delay: nothing may be sent after 1.5 s, and after 2.5 s in
    // total the impression must be on its way.
    Play(1.5f);
    EXPECT_EQ(Hits("/imp/1"), 0u);
    Play(1.0f);
    ASSERT_TRUE(Until([&] { return Hits("/imp/1") == 1; }));
    // The tracking event is polled for separately from the request. The list may still be empty,
    // so that is tested before back().
    ASSERT_TRUE(Until([&] {
        return !AdEvents().empty() &&
               AdEvents().back() == "Ad:Show:Banner:RavoDirect:RavoNativeBanner";
    }));
    EXPECT_TRUE(log.contains(LogLevel::Info, "JvqLog:getImpReackers:  {"));
}

TEST_F(BannerTest, HiddenBannersStayHiddenButStillReport) {
    RavoNativeAds* view = CreateBanner();
    Ad("first");
    LoadAndShow();
    Play(2.5f);
    // The first ad's impression is waited for before hiding, so what follows concerns the second
    // ad alone.
    ASSERT_TRUE(Until([&] { return Hits("/imp/1") == 1; }));
    SimpleSendBox<>::Instance().Push({"HideBanner"});
    Frames(1);
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_TRUE(view->unableShow);

    // The hidden state outlives a new load and show. The display event and the impression still
    // come, though the object stays inactive.
    Ad("second", 2);
    LoadAndShow();
    EXPECT_FALSE(view->gameObject().activeSelf()) << "hidden on request";
    EXPECT_EQ(events.back(), "displayed:Ads Displayed");
    Play(2.5f);
    ASSERT_TRUE(Until([&] { return Hits("/imp/2") == 1; }));

    // Resuming activates the object by itself, with no further show.
    SimpleSendBox<>::Instance().Push({"ResumeBanner"});
    Frames(1);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_FALSE(view->unableShow);
}

TEST_F(BannerTest, AClickRunsEveryRegisteredActionThenTheAdsOwn) {
    RavoNativeAds* view = CreateBanner();
    auto again = manager.CreatNaticeAds(nullptr);  // a second call: one more click action
    Await(again);
    Ad("clickable");
    LoadAndShow();
    Frames(1);
    ASSERT_EQ(view->downloadCallback.size(), 2u);
    // Drops the load and display events, so that the list below holds clicks only.
    events.clear();
    view->download->onClick().Invoke();
    // Two registered actions give two click events, while the store page opens once, because the
    // ad's own action runs once per click.
    EXPECT_EQ(events, (std::vector<std::string>{"clicked:1", "clicked:1"}));
    EXPECT_EQ(runtime->Service<engine::UrlOpener>().opened(),
              (std::vector<std::string>{"http://127.0.0.1/store/1"}));
    ASSERT_TRUE(Until([&] { return Hits("/click/1") == 1; }));
    // Counted over the whole list, because the show event is reported there as well. One click is
    // reported for each registered action.
    std::size_t clicked = 0;
    for (const std::string& e : AdEvents()) {
        clicked += e == "Ad:Clicked:Banner:RavoDirect:RavoNativeBanner" ? 1 : 0;
    }
    EXPECT_EQ(clicked, 2u);
}

TEST_F(BannerTest, APictureKeepsItsProportionsAtTheBannersHeight) {
    RavoNativeAds* view = CreateBanner();
    auto& rect = engine::RectTransform::Of(view->content->gameObject());
    // The size is set before the load because the view fits the picture on receiving it. The
    // height of 50 is kept and the width becomes 50 * 200 / 100 = 100, whatever it was before.
    rect.setSizeDelta({10.0f, 50.0f});
    Ad("wide");
    auto load = manager.LoadNativeAds();
    Await(load);
    Frames(1);
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 100.0f);
    EXPECT_FLOAT_EQ(rect.sizeDelta().y, 50.0f);
}

// The flag is 1 after the first filling, and the refresh loop test below sees it reach 2 after a
// refill. One filling allows one show, so a second show without a refill answers false.
TEST_F(BannerTest, EachFillingOfAnAdIsShownOnce) {
    CreateBanner();
    auto data = std::make_shared<RavoAds::AdsData>();
    auto never = manager.ShowNativeAds(data);
    EXPECT_FALSE(Await(never)) << "an ad never filled is not shown";
    Ad("filled");
    auto fill = manager.ProLoadNativeAds(data);
    Await(fill);
    EXPECT_EQ(data->flag, 1);
    auto first = manager.ShowNativeAds(data);
    EXPECT_TRUE(Await(first));
    auto second = manager.ShowNativeAds(data);
    EXPECT_FALSE(Await(second));
    // The data object still holds the picture after the show, so the test releases it.
    RavoAds::ReleaseAdImage(data->sprite);
}

TEST_F(BannerTest, WithoutABannerLoadsAndShowsFail) {
    Ad("nowhere");
    auto load = manager.LoadNativeAds();
    Await(load);
    EXPECT_TRUE(log.hasLine(LogLevel::Error, "Ravo native Ads not generated"));
    Play(1.0f);
    EXPECT_TRUE(events.empty()) << "the failure is raised 2 s after its letter";
    Play(1.5f);
    // The text ends in a colon because this failure carries an empty error text.
    EXPECT_EQ(events, (std::vector<std::string>{"load failed:Ads Loaded Failed:"}));

    // A failed show is raised at once, unlike a failed load, so no time is played before the
    // check.
    manager.ShowNativeAds();
    EXPECT_TRUE(log.hasLine(LogLevel::Error, "JvqLogError:Ravo native ads not generated"));
    EXPECT_EQ(events.back(), "display failed:Ads Display Failed:Ravo native ads not generated");
}

TEST_F(BannerTest, ANoBidAnswerIsALoadFailure) {
    CreateBanner();
    // The answer is well-formed JSON with an empty list, so the failure comes from having no bid
    // and not from parsing.
    network->Set(kSingapore, ScriptedReply::Json("{\"seatbid\":[]}"));
    auto load = manager.LoadNativeAds();
    Await(load);
    Play(2.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"load failed:Ads Loaded Failed:"}));
}

TEST_F(BannerTest, ARecreatedViewTakesTheLettersAgain) {
    RavoNativeAds* view = CreateBanner();
    // The view pointer dangles from here on. Destroying the view must also take its receivers out
    // of the mailboxes, or later letters would reach a dead object.
    engine::DestroyImmediate(view->gameObject());
    for (const char* id : {"HideBanner", "ResumeBanner"}) {
        EXPECT_FALSE(SimpleMail<>::Instance().Has(id)) << id;
    }
    // Mailboxes are separate for each set of argument types, so the load letter has to be looked
    // up in its own box.
    EXPECT_FALSE((SimpleMail<std::string, RavoAds::AdPicture, RavoAds::AdAction>::Instance().Has(
        "NativeAdsLoad")));
    // The manager is reset and initialised again before a new banner is made, and the fresh view
    // must then receive the letters.
    manager.ResetForTests();
    auto init = manager.InitAsync();
    Await(init);
    RavoNativeAds* fresh = CreateBanner();
    ASSERT_TRUE(fresh);
    Ad("again");
    auto load = manager.LoadNativeAds();
    Await(load);
    Frames(1);
    EXPECT_EQ(fresh->title->text(), "again");
}

// A continuation that sends a letter runs before the same frame's late update, which delivers
// it; the refresh loop refills its own ad in that continuation, and the refill drops the
// impression handler first, so the loop's impressions are lost (as the loop has no caller).
TEST_F(BannerTest, TheRefreshLoopsRefillRunsBeforeThePumpDeliversItsImpression) {
    engine::java::FakeTrackApiHelper tracking("GB");
    CreateBanner();
    auto* startUp = Make("RavoAds")->AddComponent<RavoAds::Test>();
    Ad("looped");
    // The first filling has to be done before the loop starts, since an ad never filled is not
    // shown.
    auto fill = manager.ProLoadNativeAds(startUp->data);
    Await(fill);
    startUp->RefreashBannerLoop(startUp->data);
    Play(3.0f);
    // This line is logged when the impression letter is delivered and its handler is already gone,
    // so it proves the order without waiting for a request that never comes.
    ASSERT_TRUE(Until([&] { return log.contains("not have this key:impTrackers"); }));
    EXPECT_EQ(Hits("/imp/1"), 0u);
    // The first filling has been shown, and the flag then reaches 2 with the refill.
    EXPECT_EQ(startUp->oldStep, 1);
    ASSERT_TRUE(Until([&] { return startUp->data->flag == 2; }));

    // The loop ends with its owner.
    const std::shared_ptr<RavoAds::AdsData> data = startUp->data;
    // The data is copied out first, because the component goes away with its object and the
    // picture must still be released at the end.
    engine::Destroy(startUp->gameObject());
    Frames(1);
    // Lines from the loop's earlier turns are cleared, so a ShowBanner found later could only come
    // from a loop that outlived its owner.
    log.clear();
    Play(35.0f);
    EXPECT_FALSE(log.contains("ShowBanner"));
    RavoAds::ReleaseAdImage(data->sprite);
}

}  // namespace
