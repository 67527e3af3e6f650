/*
 * Checks that the analytics manager looks up the advertising id and then sends level and revenue
 * reports through Java, with scripted Java answers in place of a device. Instance() creates the
 * manager when there is none, and the lookup ends with the next frame; a report made before that
 * is dropped with an error. Afterwards reports carry the package name and either the id found or
 * the zero id. Scripts have to be set before Start(), because the lookup runs in there. Failures
 * are read from the captured log.
 */
#include "ads/analytics/RavoGameAnalyticsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/DeploymentSettings.h"
#include "platform/engine/LogCapture.h"
#include "platform/java/JavaCall.h"
#include "tests/support/AnalyticsStandIns.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::LogLevel;
using engine::MediationAdInfo;
using RavoTivra::Analytics::AdFormat;
using RavoTivra::Analytics::AdSDK;
using RavoTivra::Analytics::Currency;
using RavoTivra::Analytics::RavoGameAnalyticsManager;
using ::testing::ElementsAre;

constexpr const char* kGaid = "38400000-8cf0-11bd-b23e-10b96e40000d";
constexpr const char* kZero = "00000000-0000-0000-0000-000000000000";

class RavoGameAnalyticsManagerTest : public enginetest::EngineTest {
  protected:
    // The deployment settings are shared by the whole process, so they are cleared on both sides:
    // before, in case other tests left values, and after, so that none leak out.
    RavoGameAnalyticsManagerTest() { engine::DeploymentSettings::Reset(); }
    ~RavoGameAnalyticsManagerTest() override { engine::DeploymentSettings::Reset(); }

    RavoGameAnalyticsManager* Start() { return enginetest::AnalyticsStandIns::StartRavo(*runtime); }
    // Adds the prefix the manager puts before its own lines, so the expected texts can leave it
    // out. A line logged without the prefix has to be looked up in log directly.
    bool Logged(LogLevel level, const std::string& message) const {
        return log.hasLine(level, "[RAVO Analytics] " + message);
    }

    engine::LogCapture log;
    enginetest::AnalyticsStandIns java;
};

TEST_F(RavoGameAnalyticsManagerTest, ReportsCarryThePackageAndTheAdvertisingIdOnceTheLookupEnded) {
    RavoGameAnalyticsManager* ravo = RavoGameAnalyticsManager::Instance();
    ASSERT_NE(ravo, nullptr);
    EXPECT_EQ(ravo->gameObject().name(), "RavoGameAnalyticsManager");
    // The manager exists but its lookup has not run yet, so this report is refused. The check for
    // an empty report list shows that nothing reached Java.
    ravo->TrackGameLevelStart(3);
    EXPECT_TRUE(Logged(LogLevel::Error, "RAVO Analytics not initialized")) << "same frame: dropped";
    EXPECT_TRUE(java.tracking.Reports().empty());

    Frames(1);
    EXPECT_TRUE(ravo->isInitialized);
    EXPECT_EQ(ravo->cachedGAID, kGaid);
    EXPECT_TRUE(Logged(LogLevel::Info, "Attempting to get GAID (attempt 1/3)"));
    EXPECT_TRUE(Logged(LogLevel::Info, "Google Play Services availability result: 0"));
    EXPECT_TRUE(Logged(LogLevel::Info, "AD_ID permission check result: True"));
    EXPECT_TRUE(Logged(LogLevel::Info, std::string("Final GAID: ") + kGaid));
    EXPECT_EQ(RavoGameAnalyticsManager::Instance(), ravo);
    EXPECT_EQ(ravo->gameObject().scene(), &runtime->persistentScene());

    ravo->TrackGameLevelStart(3);
    ravo->TrackGameLevelSuccessful(3);
    ravo->TrackGameLevelFailed(4);
    // The arguments reach Java in another order than they are passed here: currency, format,
    // placement and SDK first, the amount last.
    ravo->TrackAdExposeRevenue(AdSDK::RAVO, AdFormat::Native, "Icon", 7, Currency::USD_Cent);
    const std::string ids = std::string("\"com.brindlewick.game\", \"") + kGaid + "\", ";
    // The list has to match in full, so it also proves that the report refused in the first frame
    // is not sent late. Level numbers travel as quoted texts, the revenue as a bare number.
    EXPECT_THAT(
        java.tracking.Reports(),
        ElementsAre(
            "trackGameLevelStart(" + ids + "\"3\")", "trackGameLevelSuccessful(" + ids + "\"3\")",
            "trackGameLevelFailed(" + ids + "\"4\")",
            "trackAdExposeRevenue(" + ids + "\"USD_Cent\", \"Native\", \"Icon\", \"RAVO\", 7)"));
    EXPECT_TRUE(Logged(LogLevel::Info, "Game level failed tracked successfully"));
    EXPECT_TRUE(Logged(LogLevel::Info,
                       "Tracking Ad Expose Revenue - SDK: RAVO, Format: Native, Placement: Icon, "
                       "Revenue: 7, Currency: USD_Cent"));
}

// script changes the Java answers before the manager starts, gaid is the id that must result, and
// lines are texts that must be in the log; further lines are allowed.
struct LookupCase {
    const char* label;
    std::function<void(enginetest::AnalyticsStandIns&)> script;
    const char* gaid;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.label;
}

class AdvertisingIdLookupTest : public RavoGameAnalyticsManagerTest,
                                public ::testing::WithParamInterface<LookupCase> {};

TEST_P(AdvertisingIdLookupTest, AnyFailureEndsTheLookupWithTheZeroIdAndReportsGoOutWithIt) {
    const LookupCase& c = GetParam();
    // Has to come before Start(), which runs the lookup to its end; a script applied later would
    // have no effect on the id.
    c.script(java);
    RavoGameAnalyticsManager* ravo = Start();
    ASSERT_TRUE(ravo->isInitialized) << "ended after the first attempt";
    EXPECT_EQ(ravo->cachedGAID, c.gaid);
    for (const auto& [level, text] : c.lines) {
        EXPECT_TRUE(Logged(level, text)) << text;
    }
    // The log counts attempts out of three, but none of these failures leads to a second one. The
    // manager counts as initialized after the first, so reports are not held back.
    EXPECT_FALSE(Logged(LogLevel::Info, "Attempting to get GAID (attempt 2/3)"));
    ravo->TrackGameLevelStart(1);
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(java.tracking.Reports().size(), 1u);
    EXPECT_THAT(java.tracking.Reports()[0], ::testing::HasSubstr(c.gaid));
}

// The zero id is expected in each case but one: a permission check that throws counts as granted,
// so that lookup goes on and finds the real id. no_activity_class lists no lines, so only its id,
// its single attempt and its report are checked.
INSTANTIATE_TEST_SUITE_P(
    Lookup, AdvertisingIdLookupTest,
    ::testing::Values(
        LookupCase{"play_services_missing",
                   [](auto& j) { j.tracking.SetAvailabilityCode(2); },
                   kZero,
                   {{LogLevel::Info, "Google Play Services not available, error code: 2"},
                    {LogLevel::Error, "Google Play Services is not available on this device"},
                    {LogLevel::Error, "Please ensure:"}}},
        LookupCase{
            "permission_denied",
            [](auto& j) { j.tracking.SetPermissionGranted(false); },
            kZero,
            {{LogLevel::Info, "AD_ID permission check result: False"},
             {LogLevel::Error, "Missing AD_ID permission for accessing Google Advertising ID"}}},
        LookupCase{"permission_check_throws_counts_as_granted",
                   [](auto& j) {
                       // One throw is enough, as the lookup is not repeated. A check that fails to
                       // answer is treated differently from one that answers no: the latter ends
                       // the lookup in the permission_denied case.
                       j.scope->ThrowOnce(engine::FakeRavoTracking::kContextCompatClass,
                                          "checkSelfPermission", "java.lang.SecurityException: no");
                   },
                   kGaid,
                   {{LogLevel::Info,
                     "Could not check AD_ID permission, assuming granted: "
                     "java.lang.SecurityException: no"}}},
        LookupCase{"no_info_object",
                   [](auto& j) { j.tracking.SetNoAdvertisingInfo(true); },
                   kZero,
                   {{LogLevel::Error, "AdvertisingIdInfo object is null"}}},
        LookupCase{"null_id",
                   [](auto& j) { j.tracking.SetAdvertisingId(std::nullopt); },
                   kZero,
                   {{LogLevel::Error, "Received invalid or null Advertising ID"}}},
        LookupCase{"zero_id",
                   [](auto& j) { j.tracking.SetAdvertisingId(kZero); },
                   kZero,
                   {{LogLevel::Error, "Received invalid or null Advertising ID"}}},
        LookupCase{"network_failure",
                   [](auto& j) {
                       // A connection failure brings extra hint lines after the error itself. The
                       // opening line and one numbered line stand for the whole block.
                       j.scope->ThrowOnce(engine::FakeRavoTracking::kAdvertisingIdClientClass,
                                          "getAdvertisingIdInfo",
                                          "java.io.IOException: Connection failure");
                   },
                   kZero,
                   {{LogLevel::Error,
                     "Exception while getting Advertising ID: java.io.IOException: Connection "
                     "failure"},
                    {LogLevel::Error, "Network connection issue detected. Please check:"},
                    {LogLevel::Error, "3. Device time and date are correct"}}},
        LookupCase{"availability_check_throws",
                   [](auto& j) {
                       // Differs from play_services_missing, where the check answers with an error
                       // code: here the check itself throws, and the lookup still has to end with
                       // the zero id and no exception.
                       j.scope->ThrowOnce(engine::FakeRavoTracking::kAvailabilityClass,
                                          "getInstance", "java.lang.RuntimeException: boom");
                   },
                   kZero,
                   {{LogLevel::Error,
                     "Error checking Google Play Services availability: "
                     "java.lang.RuntimeException: boom"}}},
        LookupCase{"no_activity_class",
                   [](auto& j) { j.scope->RemoveClass("com.unity3d.player.UnityPlayer"); },
                   kZero,
                   {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RavoGameAnalyticsManagerTest, LimitAdTrackingOnStillUsesTheRealIdWithANote) {
    // The setting does not change the id that is used; it only adds a note to the log.
    java.tracking.SetLimitAdTracking(true);
    RavoGameAnalyticsManager* ravo = Start();
    EXPECT_EQ(ravo->cachedGAID, kGaid);
    EXPECT_TRUE(Logged(LogLevel::Info, "Limit Ad Tracking Enabled: True"));
    EXPECT_TRUE(Logged(LogLevel::Info, "Note: User has enabled 'Limit Ad Tracking'"));
}

TEST_F(RavoGameAnalyticsManagerTest, FailingReportsAreLoggedAndNeverReachTheCaller) {
    RavoGameAnalyticsManager* ravo = Start();
    // Set after Start(), so the lookup succeeds and only the sending fails. ThrowAlways keeps the
    // methods failing however often they are called.
    java.scope->ThrowAlways(engine::FakeRavoTracking::kTrackUtilsClass, "trackGameLevelStart",
                            "java.lang.IllegalStateException: closed");
    java.scope->ThrowAlways(engine::FakeRavoTracking::kTrackUtilsClass, "trackAdExposeRevenue",
                            "java.lang.IllegalStateException: closed");
    EXPECT_NO_THROW(ravo->TrackGameLevelStart(2));
    // With the precision "exact" a revenue of 1.0 is sent as the whole number 1.
    MediationAdInfo info;
    info.adUnitIdentifier = "unit";
    info.revenue = 1.0;
    info.revenuePrecision = "exact";
    EXPECT_NO_THROW(ravo->ReportApplovinRevenue(info, AdFormat::Banner));
    EXPECT_TRUE(
        Logged(LogLevel::Error,
               "Failed to track game level start: java.lang.IllegalStateException: closed"));
    EXPECT_TRUE(
        Logged(LogLevel::Error,
               "Failed to track ad expose revenue: java.lang.IllegalStateException: closed"));
    // This line has no prefix, so Logged() would not find it. It appears even though the sending
    // failed.
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "Report Revenue"));
}

TEST_F(RavoGameAnalyticsManagerTest, DebugLogsCanBeSwitchedOffButErrorsAlwaysShow) {
    RavoGameAnalyticsManager* ravo = RavoGameAnalyticsManager::Instance();
    // Switched off in the frame of the creation, before the lookup runs, so the lookup's own info
    // lines are covered too. The log is cleared next to drop whatever the creation wrote.
    ravo->enableDebugLogs = false;
    log.clear();
    ravo->TrackGameLevelStart(1);
    Frames(1);
    EXPECT_EQ(log.count(LogLevel::Info), 0u);
    // The one error comes from the report made before the lookup ended; the switch has no effect
    // on errors.
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

TEST_F(RavoGameAnalyticsManagerTest, ASecondManagerInALaterSceneRemovesItself) {
    RavoGameAnalyticsManager* first = Start();
    engine::GameObject* later = Make("RavoGameAnalyticsManager");
    later->AddComponent<RavoGameAnalyticsManager>();
    // Taken before the frame, since the second manager destroys its object during it and the raw
    // pointer is then of no use.
    const engine::Handle<engine::GameObject> laterObject(later);
    Frames(1);
    EXPECT_FALSE(laterObject);
    EXPECT_EQ(RavoGameAnalyticsManager::Instance(), first);
}

struct RevenueCase {
    double revenue;
    const char* precision;
    std::int32_t whole;
};

class WholeRevenueTest : public ::testing::TestWithParam<RevenueCase> {};

TEST_P(WholeRevenueTest, RevenueIsSentInWholeUsdByItsPrecision) {
    MediationAdInfo info;
    info.revenue = GetParam().revenue;
    info.revenuePrecision = GetParam().precision;
    EXPECT_EQ(RavoGameAnalyticsManager::WholeRevenue(info), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(
    Precisions, WholeRevenueTest,
    ::testing::Values(RevenueCase{2.9, "exact", 2}, RevenueCase{2.9, "undefined", 2},
                      RevenueCase{2.9, "publisher_defined", 2}, RevenueCase{0.0125, "exact", 0},
                      RevenueCase{2999.0, "estimated", 2}, RevenueCase{999.0, "estimated", 0},
                      RevenueCase{2.9, "", 0}, RevenueCase{2.9, "Exact", 0},
                      RevenueCase{-1.5, "exact", -1}, RevenueCase{1e12, "exact", 2147483647},
                      RevenueCase{std::numeric_limits<double>::quiet_NaN(), "exact", 0}));

TEST(RavoAnalyticsTypesTest, TheTextsSentForEachValue) {
    using RavoTivra::Analytics::ToText;
    // The text is not always the enumerator's name: this one has a blank. It goes into the
    // reports, so changing it changes what is sent.
    EXPECT_EQ(ToText(AdFormat::AppOpen), "App Open");
    // A value outside the enum still yields a text: 9 falls back to "Interstitial" for a format,
    // and 7 below to "USD" for a currency.
    EXPECT_EQ(ToText(static_cast<AdFormat>(9)), "Interstitial");
    EXPECT_EQ(ToText(Currency::Micro_USD), "Micro_USD");
    EXPECT_EQ(ToText(static_cast<Currency>(7)), "USD");
    EXPECT_EQ(ToText(AdSDK::Max), "Max");
}

}  // namespace
