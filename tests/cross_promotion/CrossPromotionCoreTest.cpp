// The module's start-up against the fake server (region and report host, login, user info,
// points, widget refresh), what it decides from the region answer, and the install watch.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/ui/UIManager.h"
#include "platform/engine/Application.h"
#include "platform/java/FakeAndroid.h"
#include "platform/java/FakeJavaScope.h"
#include "platform/net/HttpClient.h"
#include "tests/cross_promotion/CrossPromotionNetTest.h"
#include "tests/support/TestCertificate.h"

namespace cptest {
namespace {

using CrossPromotion::Core::CrossPromotionCore;
using CrossPromotion::Network::HttpManager;
using CrossPromotion::UI::UIManager;

// Adds nothing to the shared network fixture except a suite name of its own.
class CrossPromotionCoreTest : public CrossPromotionNetTest {};

// The region answer names a report host over https (a TLS server whose authority the test
// trusts); everything after it goes there, with the token the login gave.
TEST_F(CrossPromotionCoreTest, StartUpFollowsTheRegionAnswerToTheReportHost) {
    // Declared before the server, so the certificate object is destroyed after the server that was
    // given its files.
    const testsupport::TestCertificate certificate;
    LoopbackServer reportLoopback(
        LoopbackServer::TlsFiles{certificate.certificateFile(), certificate.privateKeyFile()});
    FakeCrossPromotionServer report(reportLoopback);
    // The client has to trust the test authority before the module starts, or the TLS connection
    // to the report host would be refused.
    runtime->Service<engine::HttpClient>().settings().caFile = certificate.authorityFile();
    server.Update([&](FakeCrossPromotionServer::State& s) { s.apiHost = report.reportHostUrl(); });
    // The value 42 is set on the report server only, so it links the points seen below to that
    // host.
    report.Update([](FakeCrossPromotionServer::State& s) { s.points = 42; });

    CrossPromotionCore& core = StartModule();
    int pointsEvents = 0;
    // The handler is added after StartModule but before any pumping below, in time for the answer
    // that brings the points. It keeps the last value announced, not the number of announcements.
    core.OnIntegralChange += [&](int points) { pointsEvents = points; };
    // The requests travel over real sockets, so the engine is pumped against the wall clock until
    // the points arrive.
    ASSERT_TRUE(testsupport::PumpWallClock(*runtime, [&] {
                    return core.UserData() && core.UserData()->integral == 42;
                }).done);

    std::vector<std::string> first;
    for (const RecordedRequest& r : loopback.requests()) {
        first.push_back(r.method + " " + r.path);
    }
    // The first host sees the region request and nothing else; login and user info must both go to
    // the report host.
    EXPECT_EQ(first, std::vector<std::string>{"GET " +
                                              FakeCrossPromotionServer::Path("areaInfo/appInfo")});
    const std::vector<RecordedRequest> later = reportLoopback.requests();
    ASSERT_EQ(later.size(), 2u);
    // Login has to come before the user info request, since the second one carries the token that
    // the first one returned. The true flag selects the form of the path used on the report host.
    EXPECT_EQ(later[0].path, FakeCrossPromotionServer::Path("user/login", true));
    EXPECT_EQ(later[1].path, FakeCrossPromotionServer::Path("user/getInfo", true));
    EXPECT_EQ(later[1].Header("Authorization"), FakeCrossPromotionServer::kToken);
    EXPECT_EQ(core.ReportDomain(), report.reportHostUrl());
    EXPECT_TRUE(core.CanShow());
    EXPECT_TRUE(core.CanReport());
    EXPECT_EQ(pointsEvents, 42);
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "[CrossPromotion] 用户积分: 42"));
    // No value means that the float widget was never told to show or hide, which differs from a
    // stored false.
    EXPECT_FALSE(UIManager::Instance()->visibility(CrossPromotionShowType::FLOAT).has_value());
}

TEST_F(CrossPromotionCoreTest, TheRegionAnswerDecidesShowingAndReporting) {
    struct Case {
        int areaStatus;
        bool listOwnApp;
        bool ownAppStatus;
        bool canShow;
        bool canReport;
    };
    // In these rows reporting depends on the area status alone and is on only for 0. Showing needs
    // an area status of 0 or 1, a row for the app itself and an app status of false. In the fourth
    // row the app is not listed, so it is hidden but may still report.
    const Case cases[] = {
        {0, true, false, true, true},   {1, true, false, true, false},
        {2, true, false, false, false}, {0, false, false, false, true},
        {0, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "areaStatus " << c.areaStatus << ", own row "
                                        << c.listOwnApp << ", appStatus " << c.ownAppStatus);
        // Each case gets a restarted engine, and the server state is set before StartModule
        // because the region answer is read during start-up.
        Restart();
        server.Update([&](FakeCrossPromotionServer::State& s) {
            s.areaStatus = c.areaStatus;
            s.listOwnApp = c.listOwnApp;
            s.ownAppStatus = c.ownAppStatus;
        });
        CrossPromotionCore& core = StartModule();
        ASSERT_TRUE(UntilStartedUp(core));
        EXPECT_EQ(core.CanShow(), c.canShow);
        EXPECT_EQ(core.CanReport(), c.canReport);
        // Hidden modules hide their entry widgets.
        EXPECT_EQ(UIManager::Instance()->visibility(CrossPromotionShowType::BANNER),
                  c.canShow ? std::nullopt : std::optional<bool>(false));
    }
}

// The fake server's own address is plain http here, so offering it as the report host must be
// turned down. Start-up does not stop: login goes once to the original host on the ordinary path,
// never on the report path, and a warning names the refused address.
TEST_F(CrossPromotionCoreTest, AReportHostThatIsNotHttpsIsRefused) {
    server.Update([&](FakeCrossPromotionServer::State& s) { s.apiHost = server.reportHostUrl(); });
    CrossPromotionCore& core = StartModule();
    ASSERT_TRUE(UntilStartedUp(core));
    EXPECT_EQ(HttpManager::Instance()->EffectiveBaseUrl(), loopback.baseUrl());
    EXPECT_EQ(loopback.requestCount(FakeCrossPromotionServer::Path("user/login")), 1u);
    EXPECT_EQ(loopback.requestCount(FakeCrossPromotionServer::Path("user/login", true)), 0u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, server.reportHostUrl()));
}

TEST_F(CrossPromotionCoreTest, AFailedRegionAnswerEndsTheStartUp) {
    struct Case {
        const char* what;
        ScriptedAnswer answer;
    };
    const Case cases[] = {
        {"404", ScriptedAnswer::Status(404, "Not Found")},
        {"not JSON", ScriptedAnswer::Text(200, "<html>down</html>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // The request record and the log are emptied for each case. Otherwise the error from the
        // first case would end the wait of the second at once, and the request count would include
        // both.
        loopback.ClearRecord();
        log.clear();
        loopback.Script("GET", FakeCrossPromotionServer::Path("areaInfo/appInfo"), c.answer);
        CrossPromotionCore& core = StartModule();
        ASSERT_TRUE(testsupport::PumpWallClock(*runtime, [&] {
                        return log.count(engine::LogLevel::Error) > 0;
                    }).done);
        // The wait above ends at the first error, so the extra time gives a wrongly sent login the
        // chance to show up in the count.
        PumpFor(200ms);
        EXPECT_EQ(loopback.requestCount(), 1u);  // no login
        EXPECT_FALSE(core.CanShow());
        EXPECT_FALSE(core.CanReport());
        // Guards the dereference below: a failed start-up still leaves a user record in place,
        // with id 0.
        ASSERT_TRUE(core.UserData());
        EXPECT_EQ(core.UserData()->id, 0);  // the starting record
    }
}

TEST_F(CrossPromotionCoreTest, WithoutAServerAddressTheModuleStaysQuietAndHidden) {
    config->_baseUrl = "";
    CrossPromotionCore& core = StartModule();
    // There is no event to wait for, so a fixed stretch of time has to pass before the absence of
    // requests means anything.
    PumpFor(300ms);
    EXPECT_EQ(loopback.requestCount(), 0u);
    EXPECT_FALSE(core.CanShow());
    EXPECT_TRUE(
        log.hasLine(engine::LogLevel::Info, "[CrossPromotion] 未配置服务器地址，跳过联网启动"));
    // Running without an address is treated as an ordinary setup: one information line, no warning
    // and no error.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
}

TEST_F(CrossPromotionCoreTest, PointsChangesAreAnnouncedOnlyWhenTheyDiffer) {
    engine::GameObject* holder = Make("Core");
    holder->SetActive(false);  // no start-up: only the record is under test
    CrossPromotionCore& core = *holder->AddComponent<CrossPromotionCore>();
    std::vector<int> announced;
    core.OnIntegralChange += [&](int points) { announced.push_back(points); };
    core.SetUserData(UserData{1, 0});
    // Going from 0 to 5 is the one change announced. The same record again is silent, and clearing
    // the record means the later 9 has nothing to be compared with.
    core.SetUserData(UserData{1, 5});
    core.SetUserData(UserData{1, 5});
    core.SetUserData(std::nullopt);
    core.SetUserData(UserData{1, 9});  // no current record: stored, not announced
    EXPECT_EQ(announced, std::vector<int>{5});
    core.SetMemoryDiagnosticsIntervalSeconds(0.5f);
    // The 0.5 s set above reads back as 1 s, so this interval was raised to a lower limit.
    EXPECT_FLOAT_EQ(core.MemoryDiagnosticsIntervalSeconds(), 1.0f);
}

// The install watch over the Android utility class, faked: a set of installed packages.
class InstallWatchTest : public enginetest::EngineTest {
  protected:
    engine::java::FakeJavaScope java;
    engine::java::FakeAndroid android;
    // The faked query looks into this set on every call, so a test can install a game midway
    // simply by inserting its name.
    std::set<std::string> installed;
    engine::LogCapture log;
    CrossPromotionCore* core = nullptr;
    std::vector<std::pair<std::string, bool>> reports;

    void SetUp() override {
        // The fake class is defined before the component becomes active, so it is there for the
        // first query.
        engine::java::FakeJavaRuntime::Instance()
            .DefineClass("com.custom.pwAds.Utils")
            .Static("AppInstalledAndLaunchable", [this](engine::java::JavaObject, std::string pkg) {
                return installed.count(pkg) > 0;
            });
        engine::GameObject* holder = Make("Core");
        // The component is added while its object is inactive and comes to life only when the
        // object is switched on, by which time the core pointer is set.
        holder->SetActive(false);
        core = holder->AddComponent<CrossPromotionCore>();
        holder->SetActive(true);
    }

    void Tap(const std::string& pkg) {
        // The package name is captured by value because the callback is kept and called in later
        // frames, after Tap has returned.
        core->AddFindTargetGameInstallStatusTask(
            pkg, [this, pkg](bool state) { reports.emplace_back(pkg, state); });
    }
};

TEST_F(InstallWatchTest, ATappedGameIsReportedAtOnceAndWhenItGetsInstalled) {
    installed.insert("com.maker.have");
    Tap("com.maker.have");
    Tap("com.maker.want");
    Frames(1);
    // Both taps are answered within a frame, whatever the result. Only the missing game stays
    // under watch, as the installed one has nothing left to wait for.
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, bool>>{{"com.maker.have", true},
                                                                  {"com.maker.want", false}}));
    EXPECT_FALSE(core->IsWatching("com.maker.have"));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info,
                            "[CrossPromotion] 点击触发游戏 com.maker.have 安装状态回调: 已安装"));
    Seconds(3.0f);
    EXPECT_EQ(reports.size(), 2u);  // nothing changed, nothing reported
    installed.insert("com.maker.want");
    // The change must be noticed within 1.5 s. The log text tells this report, which comes from
    // polling, apart from the one caused by the tap, and the watch ends with it.
    Seconds(1.5f);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports.back(), (std::pair<std::string, bool>{"com.maker.want", true}));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info,
                            "[CrossPromotion] 轮询触发游戏 com.maker.want 安装状态回调: 已安装"));
    EXPECT_FALSE(core->IsWatching("com.maker.want"));
}

TEST_F(InstallWatchTest, AWatchEndsAfterFiveMinutesAndATapRestartsIt) {
    Tap("com.maker.want");
    Seconds(200.0f, 0.25f);
    // A second tap on a game already under watch renews the existing limit. At 450 s after the
    // first tap only 250 s have passed since this one, so the watch is still on; 60 s later it is
    // at 310 s and has ended.
    Tap("com.maker.want");  // restarts the 300 s and reports again
    Frames(1);
    // One report for each tap, and none from the polling in between because the state never
    // changed.
    EXPECT_EQ(reports.size(), 2u);
    Seconds(250.0f, 0.25f);
    EXPECT_TRUE(core->IsWatching("com.maker.want"));
    Seconds(60.0f, 0.25f);
    EXPECT_FALSE(core->IsWatching("com.maker.want"));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info,
                            "[CrossPromotion] 游戏包名 com.maker.want 轮询超时，移除轮询任务"));
    // An installation after the time limit goes unnoticed, so the count stays at two.
    installed.insert("com.maker.want");
    Seconds(3.0f);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(InstallWatchTest, AFailingQueryCountsAsNotInstalled) {
    engine::java::FakeJavaRuntime::Instance().ThrowAlways("com.custom.pwAds.Utils",
                                                          "AppInstalledAndLaunchable", "boom");
    // The exception from the query is logged as an error and turned into "not installed", so the
    // caller still gets its callback.
    Tap("com.maker.want");
    Frames(1);
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, bool>>{{"com.maker.want", false}}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "[AndroidUtils] 检查应用安装状态失败: "));
    // An empty package name is refused with a warning before any watch is added, so the null
    // callback is not called.
    core->AddFindTargetGameInstallStatusTask("", nullptr);
    EXPECT_TRUE(
        log.hasLine(engine::LogLevel::Warning, "[CrossPromotion] 添加轮询任务失败: 游戏包名为空"));
}

}  // namespace
}  // namespace cptest
