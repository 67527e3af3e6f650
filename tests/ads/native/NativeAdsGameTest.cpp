// The game's own scenes with native ads on, against the loopback exchange over real HTTP: the
// start-up scene holds the native-ad start-up and the icon, which the network switcher shows
// in the bridge variant; here the icon ad's object is shown as the switcher does, so that the
// test does not depend on the ad networks' own start-up.
#include <gtest/gtest.h>

#include "ads/IconAds.h"
#include "ads/IconController.h"
#include "ads/SDKSwitcher.h"
#include "ads/native/HttpHelper.h"
#include "ads/native/NativeAdsEnvironment.h"
#include "ads/native/RavoNativeAds.h"
#include "ads/native/RavoNativeAdsCore.h"
#include "ads/native/RavoNativeAdsManager.h"
#include "core/SimpleMail.h"
#include "core/SimpleSendBox.h"
#include "core/TagIDs.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UrlOpener.h"
#include "platform/engine/World.h"
#include "platform/java/FakeCommonTool.h"
#include "platform/render/ImageFileDecoder.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "tests/support/AnalyticsStandIns.h"
#include "tests/support/FakeRavoExchange.h"
#include "tests/support/GameTypes.h"

namespace {

using engine::LogLevel;

// Runs the game's real start-up scene against local servers. A test sets the exchange's answers,
// calls Start with a region, then moves game time on with PlayUntil and waits for network results
// with Until. The exchange is declared first and so is destroyed last, after the runtime whose
// requests it answers.
class NativeAdsGameTest : public ::testing::Test {
  protected:
    testsupport::FakeRavoExchange exchange;
    enginetest::AnalyticsStandIns java;  // the start-up scene's analytics bridges call Java
    // Empty until Start creates it.
    std::optional<engine::java::FakeCommonTool> tool;
    std::unique_ptr<engine::Runtime> runtime;
    engine::LogCapture log;

    NativeAdsGameTest() {
        // Done before Start opens a scene, whose objects are built from the game's own component
        // types.
        enginetest::RegisterGameTypes();
        ResetShared();
    }
    ~NativeAdsGameTest() override {
        // The game's objects go first, so that none of them still uses the shared instances while
        // these are reset.
        runtime.reset();
        ResetShared();
    }
    // These instances and message receivers outlive a runtime. They are cleared both before and
    // after a test, so that it neither inherits a finished start-up from an earlier test nor
    // leaves its own behind.
    static void ResetShared() {
        RavoAds::RavoNativeAdsCore::Instance().ResetForTests();
        RavoAds::RavoNativeAdsManager::Instance().ResetForTests();
        SimpleMail<>::Instance().Remove("IniitAdsPage");
        SimpleMail<bool>::Instance().Remove("MainMoreMoneyState");
        engine::GameAnalyticsSdk::Instance().Reset();
    }

    // The order matters: the region is in place before the game can ask for it, and the addresses
    // point at the exchange before the scene opens, so that no start-up request goes elsewhere.
    void Start(const std::string& region) {
        tool.emplace();
        java.region.SetRegion(region);
        engine::RuntimeOptions options;
        options.assetsDir = GAME_ASSETS_DIR;
        runtime = std::make_unique<engine::Runtime>(options);
        engine::ImageFileDecoder::Install(*runtime);
        auto& environment = RavoAds::NativeAdsEnvironment::Current();
        environment.indiaEndpoint = exchange.IndiaEndpoint();
        environment.singaporeEndpoint = exchange.SingaporeEndpoint();
        environment.addressEchoUrl = exchange.EchoUrl();
        runtime->scenes().LoadBuildSettings();
        runtime->scenes().OpenNow("GameStart");
        // The switcher's bridge variant shows the icon ad.
        engine::GameObject* controller = engine::Find("RavoAds/IconController");
        // A failed ASSERT leaves only Start, not the test that called it.
        ASSERT_NE(controller, nullptr);
        engine::GameObject* icon = controller->FindChild("RavoIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->activeSelf()) << "it waits for the switcher";
        icon->SetActive(true);
    }
    // Game time passes at 20 frames a second while the network threads answer.
    void PlayUntil(double gameSeconds) {
        // Takes a point on the game clock, not a duration: PlayUntil(101.0) means 101 s after the
        // clock's zero. For a duration, the tests add to the current time.
        ASSERT_TRUE(
            runtime->PumpUntil([&] { return runtime->time().time >= gameSeconds; }, 120.0f, 0.05f));
    }
    // Gives false when the limit is reached instead of failing the test, so the caller has to
    // check the result or the state it waited for.
    bool Until(const std::function<bool()>& done) { return runtime->PumpUntil(done, 20.0f, 0.05f); }
    // Looks the icon up without null checks, so it is for use after Start has found both objects.
    IconAds* Icon() const {
        return engine::Find("RavoAds/IconController")
            ->FindChild("RavoIcon")
            ->GetComponent<IconAds>();
    }
};

TEST_F(NativeAdsGameTest, TheIconLoadsShowsReportsRefreshesAndPays) {
    exchange.AnswerWith({exchange.Bid(1)});
    Start("IN");
    // Half a second short of the 10 s start-up delay. The icon has already tried to load by then,
    // which the logged refusal shows, but nothing reached the exchange.
    PlayUntil(9.5);
    EXPECT_FALSE(log.contains("Track Region:")) << "the start-up waits 10 s";
    EXPECT_EQ(exchange.Posts(), 0u) << "loads before it are refused by the client";
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "LoadNativeAdsData:False"));

    PlayUntil(12.0);
    ASSERT_TRUE(Until([&] { return exchange.Hits("/imp/1") == 1; }));
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "Track Region:IN"));
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "Inited"));
    // Region IN is served by the India server, and one request was enough.
    EXPECT_EQ(exchange.india.requestCount(testsupport::FakeRavoExchange::kPath), 1u);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MyMainScene");
    IconAds* icon = Icon();
    EXPECT_TRUE(icon->IconVisible());
    ASSERT_TRUE(icon->icon->sprite());
    EXPECT_EQ(icon->icon->sprite()->texture()->width(), 64);
    EXPECT_TRUE(Until([&] { return log.contains(LogLevel::Info, "JvqLog:impTracker result;ok"); }));

    // A click opens the ad's store link and fires its click tracker.
    const double loadedAt = runtime->time().time;
    // Two seconds after the load the click cooldown is over, so this press also starts a new load.
    PlayUntil(loadedAt + 2.0);
    icon->adsButton->onClick().Invoke();
    ASSERT_TRUE(Until([&] { return exchange.Hits("/click/1") == 1; }));
    EXPECT_EQ(runtime->Service<engine::UrlOpener>().opened(),
              (std::vector<std::string>{exchange.Url("/store/1")}));
    // ... and asks for another ad at once, which the next refresh follows 60 s later.
    ASSERT_TRUE(Until([&] { return exchange.Posts() == 2; }));
    // The exchange keeps answering with bid 1, so the refreshed ad has the same tracker. A second
    // hit means a second delivery was shown, not that one delivery was reported twice.
    ASSERT_TRUE(Until([&] { return exchange.Hits("/imp/1") == 2; }));
    const double refreshedAt = runtime->time().time;
    // 58 s and 62 s lie on either side of the 60 s refresh, counted from the load that the click
    // caused.
    PlayUntil(refreshedAt + 58.0);
    EXPECT_EQ(exchange.Posts(), 2u);
    PlayUntil(refreshedAt + 62.0);
    ASSERT_TRUE(Until([&] { return exchange.Posts() == 3; }));

    // The timed reward: due after 100 s, claimed once through the level's gem counter.
    IconController* controller = icon->iconController.get();
    // Counted from the start of the run, not from the refresh; the steps above end at roughly 76
    // s.
    PlayUntil(101.0);
    ASSERT_TRUE(controller->canReceiveAward);
    const int gems = engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
    // With a reward due, a press on the ad leads to the award panel as well.
    icon->adsButton->onClick().Invoke();
    ASSERT_TRUE(Until([&] { return controller->awardPanelGObj->activeSelf(); }));
    engine::Button* claim =
        controller->awardPanelGObj->GetComponentInChildren<engine::Button>(true);
    claim->onClick().Invoke();
    // The second press must change nothing: the balance rises by 100, not by 200 or 300, and one
    // claim is counted.
    claim->onClick().Invoke();
    // Gives the gem counter time to bring the payment into the stored balance.
    PlayUntil(runtime->time().time + 2.0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0), gems + 100);
    EXPECT_EQ(controller->claims(), 1);
}

// No-bid answers are "no ad": the icon keeps asking every 3 s. An ad delivered while the
// switcher has the icon hidden is reported only once the icon is shown.
TEST_F(NativeAdsGameTest, NoBidKeepsTheIconAskingAndOnlyASeenAdIsReported) {
    using testsupport::ScriptedAnswer;
    // Two forms of no-bid: an empty seat list with the code at the top level, and a code inside
    // "ext" with no seat list at all. Scripted answers are used up in order before the standing
    // bid, and region VN asks the Singapore endpoint, where they wait.
    exchange.Script(ScriptedAnswer::Json("{\"id\":\"x\",\"seatbid\":[],\"nbr\":2}"));
    exchange.Script(ScriptedAnswer::Json("{\"ext\":{\"nbr\":2}}"));
    exchange.AnswerWith({exchange.Bid(4)});
    Start("VN");
    IconAds* icon = Icon();
    PlayUntil(1.0);
    // Hiding comes after a second of play because the icon has to be active once to start; from
    // then on it loads even while hidden.
    icon->gameObject().SetActive(false);  // hidden again after it started
    PlayUntil(10.5);
    ASSERT_TRUE(Until([&] { return icon->isLoaded; }));
    // The picture is fetched once too, since the no-bid answers have none to fetch.
    EXPECT_EQ(exchange.Posts(), 3u) << "two no-bid answers, then the ad";
    EXPECT_EQ(exchange.Hits("/pic/ad.png"), 1u);
    PlayUntil(runtime->time().time + 2.0);
    EXPECT_EQ(exchange.Hits("/imp/4"), 0u) << "nobody has seen it";

    icon->gameObject().SetActive(true);
    ASSERT_TRUE(Until([&] { return exchange.Hits("/imp/4") == 1; }));
    EXPECT_TRUE(icon->IconVisible());
    PlayUntil(runtime->time().time + 2.0);
    EXPECT_EQ(exchange.Hits("/imp/4"), 1u) << "reported once";
}

TEST_F(NativeAdsGameTest, TheSwitcherShowsAndHidesThisIcon) {
    Start("IN");
    auto* switcher = engine::FindObjectOfType<SDKSwitcher>();
    ASSERT_NE(switcher, nullptr);
    ASSERT_TRUE(switcher->icon);
    // The switcher's reference and the lookup by path lead to the same object. This is what lets
    // Start activate the icon by hand in the switcher's place.
    EXPECT_EQ(switcher->icon.get(), &Icon()->gameObject());
}

TEST_F(NativeAdsGameTest, TheBannerThroughTheMessageBus) {
    exchange.AnswerWith({exchange.Bid(2)});
    Start("TH");
    PlayUntil(11.0);
    // The manager is used only after the client has finished its start-up, as earlier loads are
    // refused.
    ASSERT_TRUE(Until([&] { return log.contains("Inited"); }));
    auto& manager = RavoAds::RavoNativeAdsManager::Instance();
    auto created = manager.CreatNaticeAds(nullptr);
    ASSERT_TRUE(Until([&] { return created.IsCompleted(); }));
    engine::GameObject* banner = created.Result().get();
    ASSERT_NE(banner, nullptr);
    // The banner is created first, so that the load has a view whose title it can fill.
    auto load = manager.LoadNativeAds();
    ASSERT_TRUE(Until([&] { return load.IsCompleted(); }));
    auto* view = banner->GetComponent<RavoAds::RavoNativeAds>();
    EXPECT_EQ(view->title->text(), "Ad 2");
    // The impression is awaited only after this call, which puts the loaded banner on show.
    manager.ShowNativeAds();
    EXPECT_TRUE(banner->activeSelf());
    ASSERT_TRUE(Until([&] { return exchange.Hits("/imp/2") == 1; }));
    SimpleSendBox<>::Instance().Push({"HideBanner"});
    // The result is dropped because the check below reports a time-out: the banner would then
    // still be active.
    Until([&] { return !banner->activeSelf(); });
    EXPECT_FALSE(banner->activeSelf());
    SimpleSendBox<>::Instance().Push({"ResumeBanner"});
    Until([&] { return banner->activeSelf(); });
    EXPECT_TRUE(banner->activeSelf());
    view->download->onClick().Invoke();
    ASSERT_TRUE(Until([&] { return exchange.Hits("/click/2") == 1; }));
}

TEST_F(NativeAdsGameTest, OutsideTheListedRegionsNothingIsAsked) {
    exchange.AnswerWith({exchange.Bid(3)});
    Start("GB");
    // Far beyond the 10 s delay, so the absence of requests is not just a start-up still waiting.
    // The region is logged, but the client never reports that it is ready.
    PlayUntil(25.0);
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "Track Region:GB"));
    EXPECT_FALSE(log.contains("Inited"));
    EXPECT_EQ(exchange.Posts(), 0u);
    // Start made the icon's object active, but with no ad delivered there is nothing to see.
    EXPECT_FALSE(Icon()->IconVisible());
}

}  // namespace
