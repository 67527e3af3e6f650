// The native-ad start-up: the region gate 10 s after start, the connected loggers and the
// initialised banner manager, the bus pump and the start-up's own letters.
#include <gtest/gtest.h>

#include "ads/native/HttpHelper.h"
#include "ads/native/RavoNativeAdsCore.h"
#include "ads/native/RavoNativeAdsManager.h"
#include "ads/native/Test.h"
#include "core/JvqLog.h"
#include "core/SimpleMail.h"
#include "core/SimpleSendBox.h"
#include "tests/ads/native/NativeAdsTest.h"

namespace {

using engine::LogLevel;
using RavoAds::RavoNativeAdsCore;

class StartupTest : public nativetest::NativeAdsTest {
  protected:
    // Empty until the first Start; later calls in the same test change its region and keep the one
    // fake.
    std::optional<engine::java::FakeTrackApiHelper> tracking;

    void SetUp() override {
        NativeAdsTest::SetUp();
        // Runs after the base set-up, so a logger found connected later can only come from the
        // start-up under test.
        Disconnect();
        RavoAds::RavoNativeAdsManager::Instance().ResetForTests();
    }
    void TearDown() override {
        NativeAdsTest::TearDown();
        // The mailboxes are singletons and would keep these two registrations after the start-up
        // object is gone. SimpleMail<> and SimpleMail<bool> are separate boxes, so each name is
        // removed from its own.
        SimpleMail<>::Instance().Remove("IniitAdsPage");
        SimpleMail<bool>::Instance().Remove("MainMoreMoneyState");
        RavoAds::RavoNativeAdsManager::Instance().ResetForTests();
    }
    // Loggers as before any start-up connected them.
    static void Disconnect() {
        BaseSpace::JvqLog::jvqLog = nullptr;
        BaseSpace::JvqLog::jvqLogWaring = nullptr;
        BaseSpace::JvqLog::jvqLogError = nullptr;
        auto& http = RavoAds::HttpHelper::Instance();
        http.httpLog = nullptr;
        http.httpLogWarning = nullptr;
        http.httpLogError = nullptr;
    }
    RavoAds::Test* Start(const std::string& region) {
        if (tracking) {
            tracking->SetRegion(region);
        } else {
            tracking.emplace(region);
        }
        auto* startUp = Make("RavoAds")->AddComponent<RavoAds::Test>();
        Frames(1);
        return startUp;
    }
    void Play(float seconds) {
        // The end is a point in engine time, while the 30 below is only the cap on the wait.
        // ASSERT_TRUE returns from this function alone, so the calling test goes on after a
        // timeout.
        const double until = runtime->time().time + seconds;
        ASSERT_TRUE(runtime->PumpUntil([&] { return runtime->time().time >= until; }, 30.0f));
    }
};

TEST_F(StartupTest, StartsTenSecondsAfterLaunchOnlyInTheListedRegions) {
    struct Case {
        std::string region;
        bool starts;
    };
    // The lower-case "in" shows that the region is compared with its case.
    for (const Case& c :
         {Case{"VN", true}, Case{"IN", true}, Case{"in", false}, Case{"GB", false}}) {
        SCOPED_TRACE(c.region);
        RavoNativeAdsCore::Instance().ResetForTests();
        analytics().ClearEvents();
        log.clear();
        RavoAds::Test* startUp = Start(c.region);
        // 9.8 s stays just short of the 10 s gate, and the next 0.4 s carries the clock to about
        // 10.2 s.
        Play(9.8f);
        EXPECT_FALSE(log.contains("Track Region:"));
        Play(0.4f);
        // In an unlisted region started() stays false, so the log line is what ends this wait. The
        // result is not checked here because the expectations below cover it.
        Until([&] { return startUp->started() || log.contains("Track Region:"); });
        // A few more frames let the work after the log line finish, so that the checks for "not
        // started" are not made too early.
        Frames(3);
        EXPECT_TRUE(log.hasLine(LogLevel::Info, "Track Region:" + c.region));
        // The region is reported in every region, before the test.
        EXPECT_EQ(AdEvents(), (std::vector<std::string>{"Ad:FailedShow:OfferWall:RavoDirect_" +
                                                        c.region + ":Ravo"}));
        EXPECT_EQ(startUp->started(), c.starts);
        EXPECT_EQ(RavoNativeAdsCore::Instance().isInit, c.starts);
        EXPECT_EQ(log.contains("Inited"), c.starts);
        EXPECT_EQ(static_cast<bool>(BaseSpace::JvqLog::jvqLog), c.starts)
            << "the loggers are connected only where native ads run";
        if (c.starts) {
            EXPECT_EQ(RavoNativeAdsCore::Instance().region, c.region);
            EXPECT_TRUE(RavoAds::HttpHelper::Instance().httpLogError);
        }
        // One fixture serves all four cases, so each has to undo its start-up. Without this, the
        // loggers connected for "IN" would still be set in the "in" case and fail its check.
        engine::DestroyImmediate(startUp->gameObject());
        SimpleMail<>::Instance().Remove("IniitAdsPage");
        SimpleMail<bool>::Instance().Remove("MainMoreMoneyState");
        RavoAds::RavoNativeAdsManager::Instance().ResetForTests();
        Disconnect();
    }
}

TEST_F(StartupTest, TheStartUpsLettersAndRoutines) {
    RavoAds::Test* startUp = Start("TH");
    Play(10.5f);
    ASSERT_TRUE(Until([&] { return startUp->started(); }));
    // The start-up runs the ad-page routine once itself.
    Play(5.2f);
    EXPECT_TRUE(log.hasLine(LogLevel::Error, "AwaitAward"));
    Play(10.2f);
    EXPECT_TRUE(log.hasLine(LogLevel::Error, "getMainShowMoreMoney"));
    // Drops the lines of the start-up's own run, so the counts below see only what the letters
    // cause.
    log.clear();
    // Two letters in one frame start two ad-page routines, each with its two lines.
    SimpleSendBox<>::Instance().Push({"IniitAdsPage"});
    SimpleSendBox<>::Instance().Push({"IniitAdsPage"});
    SimpleSendBox<bool>::Instance().Push({"MainMoreMoneyState", true});
    Frames(1);
    EXPECT_TRUE(startUp->isshow);
    // The three bytes are a full-width colon, U+FF1A, in UTF-8; an ASCII colon would not match.
    EXPECT_TRUE(log.hasLine(LogLevel::Error, "getMainState\xEF\xBC\x9ATrue"));
    Play(5.2f);
    // Counts all error lines, so a stray one fails too. At 5.2 s the second line of each routine
    // is not due yet.
    EXPECT_EQ(log.lines(LogLevel::Error).size(), 1u + 2u);  // the flag, two "AwaitAward"
    Play(10.2f);
    std::size_t award = 0;
    for (const auto& line : log.lines(LogLevel::Error)) {
        award += line.text == "getMainShowMoreMoney" ? 1 : 0;
    }
    EXPECT_EQ(award, 2u);
}

TEST_F(StartupTest, AFailedRegionLookupEndsTheStartUp) {
    auto* startUp = Start("VN");
    // Set after Start, which creates the fake tracker, and still in time because the region is
    // asked for only after the 10 s wait.
    java->ThrowAlways(engine::java::FakeTrackApiHelper::kClass, "getRegion", "no tracker");
    Play(10.5f);
    Frames(2);
    EXPECT_FALSE(startUp->started());
    EXPECT_FALSE(RavoNativeAdsCore::Instance().isInit);
    EXPECT_TRUE(log.contains(LogLevel::Error, "no tracker"));
}

TEST_F(StartupTest, ThePumpDeliversEveryLetterAfterTheFramesUpdates) {
    std::vector<int> seen;
    SimpleMail<int>::Instance().Register("ping", [&](int v) { seen.push_back(v); });
    // Only a frame or two pass here, far short of the region gate, so delivery must not depend on
    // native ads having started.
    Start("GB");
    SimpleSendBox<int>::Instance().Push({"ping", 1});
    Frames(1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // The handler holds a reference to the local `seen`, so it has to be gone before the test
    // returns.
    SimpleMail<int>::Instance().Remove("ping");
}

}  // namespace
