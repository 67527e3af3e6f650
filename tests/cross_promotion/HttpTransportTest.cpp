// The module's transport against the fake server over real HTTP on 127.0.0.1: URLs, headers,
// retries and back-off, the cache, pictures, and what a destroyed transport leaves behind.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cross_promotion/network/HttpManager.h"
#include "platform/engine/World.h"
#include "platform/net/HttpClient.h"
#include "tests/cross_promotion/CrossPromotionNetTest.h"
#include "tests/support/TestCertificate.h"
#include "tests/support/TestImages.h"

namespace cptest {
namespace {

using CrossPromotion::Network::HttpManager;
using CrossPromotion::Network::HttpTransport;
using CrossPromotion::Network::NetworkResult;
using CrossPromotion::Network::PostRetry;

// Exercises the HTTP transport on its own, without the rest of the module. A test first edits the
// shared `config`, then calls Transport(), which creates the manager from it, and finally compares
// the caller's result, events and log with what the loopback server recorded. Failures are
// scripted one per request, so the number of scripts decides which attempt succeeds. Calls advance
// as frames are pumped; tests that need one caught halfway keep its task and wait for the server
// to see the request before going on.
class HttpTransportTest : public CrossPromotionNetTest {};

TEST_F(HttpTransportTest, ComposesUrlsWithOneSlashAtEachSeam) {
    // Slashes on both sides of the seam collapse into one, and an empty side returns the other
    // unchanged, with no slash added.
    EXPECT_EQ(HttpTransport::CombineUrl("https://a/", "/api/x/"), "https://a/api/x/");
    EXPECT_EQ(HttpTransport::CombineUrl("", "b"), "b");
    EXPECT_EQ(HttpTransport::CombineUrl("a", ""), "a");
    // Doubled slashes at the end of the base and on both sides of the entry path must still give
    // the path that a tidy configuration gives.
    config->_baseUrl = loopback.baseUrl() + "//";
    config->_apiEntryUrl = "//api/tulvar/data/analysis//";
    HttpManager& http = Transport();
    ASSERT_TRUE(Await(http.GetAsync("areaInfo/appInfo")).IsSuccess);
    EXPECT_EQ(loopback.requests().back().path, FakeCrossPromotionServer::Path("areaInfo/appInfo"));

    // The region answer's host takes over, without its trailing "/"; blank goes back.
    http.SetRuntimeBaseUrl(server.reportHostUrl() + "/");
    EXPECT_EQ(http.EffectiveBaseUrl(), server.reportHostUrl());
    // The report host is another path on the same loopback server, so its requests land in the
    // same record; the `true` below selects that path.
    ASSERT_TRUE(Await(http.GetAsync("areaInfo/appInfo")).IsSuccess);
    EXPECT_EQ(loopback.requests().back().path,
              FakeCrossPromotionServer::Path("areaInfo/appInfo", true));
    // Spaces count as blank. The configured address comes back as written, with its "//", since
    // slashes are trimmed only when a URL is composed.
    http.SetRuntimeBaseUrl("   ");
    EXPECT_EQ(http.EffectiveBaseUrl(), loopback.baseUrl() + "//");
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "[HttpManager] 恢复为配置中的生产环境基础URL"));
}

TEST_F(HttpTransportTest, HeadersBodiesAndTheTokenGoWhereTheyBelong) {
    // Only the first header is usable: an entry without a value or without a name is skipped, and
    // the log line lists neither.
    config->_defaultHeaders = {{"X-Api-Key", "secret-key-1"}, {"X-Empty", ""}, {"", "v"}};
    HttpManager& http = Transport();
    // The header's value never reaches the log; its name does.
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "[HttpManager] 默认请求头: X-Api-Key: ***"));
    EXPECT_FALSE(log.contains("secret-key-1"));

    ASSERT_TRUE(Await(http.GetAsync("areaInfo/appInfo")).IsSuccess);
    RecordedRequest sent = loopback.requests().back();
    EXPECT_FALSE(sent.HasHeader("Authorization"));  // no token yet
    EXPECT_EQ(sent.Header("X-Api-Key"), "secret-key-1");
    EXPECT_FALSE(sent.HasHeader("X-Empty"));
    EXPECT_TRUE(sent.body.empty());
    // Only the fixed front is compared, up to the opening bracket.
    EXPECT_TRUE(sent.Header("User-Agent").starts_with("CrossPromotion/1.0.0 ("));

    http.SetUserToken("tok-X");
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info, "[HttpManager] 用户令牌已设置: ***"));
    engine::JsonNode body = engine::JsonNode::object();
    body["phoneMac"] = "device";
    // A JSON node is serialised and labelled as JSON, whereas the plain string sent further down
    // goes out as it is, without a content type.
    ASSERT_TRUE(Await(http.PostAsync("user/login", body)).IsSuccess);
    sent = loopback.requests().back();
    EXPECT_EQ(sent.Header("Authorization"), "tok-X");  // the whole value, no scheme word
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_EQ(sent.body, "{\"phoneMac\":\"device\"}");

    // The result is ignored on purpose: only the request that was sent matters here.
    Await(http.PostAsync("user/login", std::string("plain text")));
    sent = loopback.requests().back();
    EXPECT_EQ(sent.body, "plain text");
    EXPECT_FALSE(sent.HasHeader("Content-Type"));

    // Pictures on another host, or a full URL the server names elsewhere, never get the token.
    LoopbackServer pictures;
    // A second loopback server with a port of its own plays the other host.
    pictures.Route("GET", "/img.png", [](const RecordedRequest&) {
        return ScriptedAnswer::Bytes(
            testsupport::TestImages::AsText(testsupport::TestImages::Png(4, 4, 1, 2, 3)),
            "image/png");
    });
    auto texture = Await(http.DownloadImageAsync(pictures.baseUrl() + "/img.png", false));
    ASSERT_TRUE(texture.IsSuccess) << texture.ErrorMessage;
    texture.Data->Destroy();
    EXPECT_FALSE(pictures.requests().back().HasHeader("Authorization"));
}

// Each attempt the server fails: whether the transport tries again, how often it asks and what
// the caller gets.
TEST_F(HttpTransportTest, RetriesFollowTheStatusTable) {
    // `retried` decides how many failures are scripted and whether the recovery pass runs for the
    // row.
    struct Case {
        const char* what;
        ScriptedAnswer failure;
        bool retried;
        const char* message;  // the failure's message when every attempt fails
    };
    // 400, 401, 403 and 404 are final and report their status; other errors, 402 included, are
    // retried. Once the retries are used up, the message says so if the server had answered, or
    // "未收到响应" (no response) if no usable answer came.
    const Case cases[] = {
        {"400", ScriptedAnswer::Status(400, "Bad Request"), false, "请求失败: 400 Bad Request"},
        {"401", ScriptedAnswer::Status(401, "Unauthorized"), false, "请求失败: 401 Unauthorized"},
        {"403", ScriptedAnswer::Status(403, "Forbidden"), false, "请求失败: 403 Forbidden"},
        {"404", ScriptedAnswer::Status(404, "Not Found"), false, "请求失败: 404 Not Found"},
        {"402", ScriptedAnswer::Status(402, "Payment Required"), true,
         "请求失败，已达到最大重试次数"},
        {"500", ScriptedAnswer::Status(500, "Internal Server Error"), true,
         "请求失败，已达到最大重试次数"},
        {"503", ScriptedAnswer::Status(503, "Service Unavailable"), true,
         "请求失败，已达到最大重试次数"},
        {"closed", ScriptedAnswer::Of(ScriptedAnswer::Kind::Close), true, "未收到响应"},
        {"garbage", ScriptedAnswer::Of(ScriptedAnswer::Kind::Garbage), true, "未收到响应"},
        {"time-out", ScriptedAnswer::Json("{}").After(1500ms), true, "未收到响应"},
    };
    // The time-out row answers after 1.5 seconds, which the fixture's usual 5 seconds would let
    // through.
    config->_requestTimeoutSeconds = 1;
    HttpManager& http = Transport();
    int networkErrors = 0;
    http.OnNetworkError() += [&](std::string) { ++networkErrors; };
    const std::string path = FakeCrossPromotionServer::Path("areaInfo/appInfo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool recovers : {false, true}) {
            // A final status gets no second attempt, so there is nothing to recover.
            if (recovers && !c.retried) {
                continue;
            }
            SCOPED_TRACE(recovers ? "then 200" : "always");
            // Scripts or requests left from the previous pass would distort this one's counts.
            loopback.ClearRecord();
            loopback.ClearScripts();
            networkErrors = 0;
            // A call makes one attempt and up to three retries. Four failures therefore exhaust
            // it, while three let the last attempt reach the fake's normal answer; a final status
            // needs just one.
            const int failures = recovers ? 3 : (c.retried ? 4 : 1);
            for (int i = 0; i < failures; ++i) {
                loopback.Script("GET", path, c.failure);
            }
            const NetworkResult<std::string> result = Await(http.GetAsync("areaInfo/appInfo"));
            EXPECT_EQ(loopback.requestCount(path),
                      recovers ? 4u : static_cast<std::size_t>(failures));
            EXPECT_EQ(result.IsSuccess, recovers);
            if (!recovers) {
                EXPECT_EQ(result.ErrorMessage, c.message);
                // The error event is raised once per failed call, not once per attempt.
                EXPECT_EQ(networkErrors, 1);
            }
        }
    }
}

TEST_F(HttpTransportTest, BackOffWaitsOneTwoAndFourSecondsOfRealTime) {
    // Replaces the fixture's 0.05 seconds. With a multiplier of 2 the waits are 1, 2 and 4
    // seconds, about 7 in all, well inside Await's cap of 20.
    config->_retryDelaySeconds = 1.0f;  // the shipped values
    config->_retryDelayMultiplier = 2.0f;
    HttpManager& http = Transport();
    const std::string path = FakeCrossPromotionServer::Path("areaInfo/appInfo");
    for (int i = 0; i < 3; ++i) {
        loopback.Script("GET", path, ScriptedAnswer::Status(500, "Internal Server Error"));
    }
    ASSERT_TRUE(Await(http.GetAsync("areaInfo/appInfo")).IsSuccess);
    const std::vector<RecordedRequest> sent = loopback.requests(path);
    ASSERT_EQ(sent.size(), 4u);
    const double expected[] = {1.0, 2.0, 4.0};
    for (int i = 0; i < 3; ++i) {
        // Measured between arrivals at the server, so the gap also contains the frame and travel
        // time around the wait.
        const double gap =
            std::chrono::duration<double>(sent[i + 1].arrival - sent[i].arrival).count();
        // The bounds are tight enough to tell the steps apart: a second wait of 1 second misses
        // the minimum of 1.98, and one of 4 seconds exceeds the maximum of 3.
        EXPECT_GE(gap, expected[i] - 0.02) << "wait " << i + 1;
        EXPECT_LT(gap, expected[i] + 1.0) << "wait " << i + 1;
    }
    EXPECT_TRUE(
        log.hasLine(engine::LogLevel::Info, "[HttpManager] 重试请求 (3/3): areaInfo/appInfo"));
}

TEST_F(HttpTransportTest, ARedemptionIsSentOnceEvenWhenTheServerDropsTheConnection) {
    HttpManager& http = Transport();
    // A kept-alive connection exists, which the library would otherwise re-send on.
    ASSERT_TRUE(Await(http.GetAsync("areaInfo/appInfo")).IsSuccess);
    ASSERT_TRUE(Await(http.GetAsync("areaInfo/appInfo")).IsSuccess);
    http.SetUserToken("tok-X");
    const std::string path = FakeCrossPromotionServer::Path("goods");
    // The server applies the redemption, then drops the connection without an answer.
    loopback.Route("POST", path, [&](const RecordedRequest&) {
        // 100 points less 30 leaves 70. A second delivery would show up here even if the caller
        // noticed nothing.
        server.Update([](FakeCrossPromotionServer::State& s) {
            s.points -= 30;
            ++s.redemptions;
        });
        return ScriptedAnswer::Of(ScriptedAnswer::Kind::Close);
    });
    engine::JsonNode body = engine::JsonNode::object();
    body["goodsId"] = 1;
    // SendOnce has to rule out both the transport's own retries and a re-send by the HTTP library
    // on a reused connection; the request count below covers both.
    const NetworkResult<std::string> once =
        Await(http.PostAsync("goods", body, {}, PostRetry::SendOnce));
    EXPECT_FALSE(once.IsSuccess);
    EXPECT_EQ(once.ErrorMessage, "未收到响应");
    EXPECT_EQ(loopback.requestCount(path), 1u);
    EXPECT_EQ(server.state().redemptions, 1);
    EXPECT_EQ(server.state().points, 70);

    // Other posts keep their retries.
    loopback.ClearRecord();
    // The default mode sends the same body four times, one attempt and three retries. The route
    // applies each of them, so the points are not checked again.
    EXPECT_FALSE(Await(http.PostAsync("goods", body)).IsSuccess);
    EXPECT_EQ(loopback.requestCount(path), 4u);
}

TEST_F(HttpTransportTest, CachedAnswersComeWithoutARequest) {
    // The fixture's configuration switches this cache off, so it has to be enabled before the
    // transport is created.
    config->_enableApiResponseCache = true;
    HttpManager& http = Transport();
    int started = 0;
    int completed = 0;
    http.OnRequestStarted() += [&](std::string) { ++started; };
    http.OnRequestCompleted() += [&](std::string, bool) { ++completed; };
    const NetworkResult<std::string> first = Await(http.GetAsync("gameIcon/view"));
    // With the server's answer changed, a second request would return different data, so equal
    // results can only come from the cache.
    server.Update([](FakeCrossPromotionServer::State& s) { s.gameIcon = "changed.png"; });
    const NetworkResult<std::string> second = Await(http.GetAsync("gameIcon/view"));
    EXPECT_EQ(second.Data, first.Data);
    EXPECT_EQ(loopback.requestCount(FakeCrossPromotionServer::Path("gameIcon/view")), 1u);
    // A cached answer raises the started event but not the completed one, so the two counts differ
    // by the number of cache hits.
    EXPECT_EQ(started, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(
        log.hasLine(engine::LogLevel::Info, "[HttpManager] 从缓存返回API响应: gameIcon/view"));

    // Posts are never cached; a cleared cache asks again.
    Await(http.PostAsync("report/giftGet", std::string("{}")));
    Await(http.PostAsync("report/giftGet", std::string("{}")));
    EXPECT_EQ(loopback.requestCount(FakeCrossPromotionServer::Path("report/giftGet")), 2u);
    http.ClearCache();
    // After the clearing, the request reaches the server again and returns the icon changed above.
    EXPECT_NE(Await(http.GetAsync("gameIcon/view")).Data, first.Data);
}

TEST_F(HttpTransportTest, PicturesBecomeTexturesOfTheirSize) {
    server.ServeImage("/res/icons/a.png", testsupport::TestImages::Png(24, 12, 9, 9, 9));
    server.ServeImage("/res/icons/b.jpg", testsupport::TestImages::Jpeg(8, 16, 0, 0, 200),
                      "image/jpeg");
    // A successful answer whose body is no picture, so the failure arises in decoding and not in
    // the transfer.
    loopback.Route("GET", "/res/icons/text.png",
                   [](const RecordedRequest&) { return ScriptedAnswer::Json("{}"); });
    HttpManager& http = Transport();
    http.SetUserToken("tok-X");
    // Baseline for the check that failed downloads keep no texture alive and that destroying the
    // good ones releases them.
    const int liveBefore = engine::Texture2D::liveCount();

    // A relative path is put behind the resource base, so this fetches /res/icons/a.png.
    auto png = Await(http.DownloadImageAsync("icons/a.png", true));
    ASSERT_TRUE(png.IsSuccess) << png.ErrorMessage;
    EXPECT_EQ(png.Data->width(), 24);
    EXPECT_EQ(png.Data->height(), 12);
    // A full URL is fetched as it is, without the resource base in front.
    auto jpeg = Await(http.DownloadImageAsync(loopback.baseUrl() + "/res/icons/b.jpg", true));
    ASSERT_TRUE(jpeg.IsSuccess) << jpeg.ErrorMessage;
    EXPECT_EQ(jpeg.Data->width(), 8);
    EXPECT_EQ(jpeg.Data->height(), 16);
    EXPECT_EQ(loopback.requests().back().path, "/res/icons/b.jpg");  // used as it is

    auto broken = Await(http.DownloadImageAsync("icons/text.png", true));
    EXPECT_FALSE(broken.IsSuccess);
    EXPECT_EQ(broken.ErrorMessage, "无法加载图片数据");
    auto missing = Await(http.DownloadImageAsync("icons/none.png", true));
    EXPECT_FALSE(missing.IsSuccess);
    // A failed picture download reports the bare reason phrase, without the prefix and status code
    // that API calls use.
    EXPECT_EQ(missing.ErrorMessage, "Not Found");
    png.Data->Destroy();
    jpeg.Data->Destroy();
    EXPECT_EQ(engine::Texture2D::liveCount(), liveBefore);  // the broken one was released

    // The image cache serves decoded bytes again without a request.
    loopback.ClearRecord();
    // The first texture has been destroyed by now, so this has to be a new one built from the
    // cached bytes, and the caller must destroy it as well.
    auto again = Await(http.DownloadImageAsync("icons/a.png", true));
    ASSERT_TRUE(again.IsSuccess);
    EXPECT_EQ(again.Data->width(), 24);
    EXPECT_EQ(loopback.requestCount(), 0u);
    again.Data->Destroy();
}

TEST_F(HttpTransportTest, ADestroyedTransportEndsItsOperationsAndLeavesNothingBehind) {
    const std::string stalled = FakeCrossPromotionServer::Path("user/getInfo");
    // A stalled answer never completes, which keeps this call in flight until the transport goes
    // away.
    loopback.Script("GET", stalled, ScriptedAnswer::Of(ScriptedAnswer::Kind::Stall));
    loopback.Script("GET", FakeCrossPromotionServer::Path("gameIcon/view"),
                    ScriptedAnswer::Status(500));
    loopback.Route("GET", "/res/slow.png", [](const RecordedRequest&) {
        return ScriptedAnswer::Of(ScriptedAnswer::Kind::Stall);
    });
    // Longer than Await's cap of 20 seconds, so a wait that was not cancelled would fail the test
    // instead of ending by itself.
    config->_retryDelaySeconds = 30.0f;  // the second call sits in its back-off wait
    HttpManager& http = Transport();
    // The test holds the tasks itself, because their results are read after the transport is gone.
    engine::Task<NetworkResult<std::string>> inFlight = http.GetAsync("user/getInfo");
    engine::Task<NetworkResult<std::string>> backingOff = http.GetAsync("gameIcon/view");
    engine::Task<CrossPromotion::Network::TextureResult> picture =
        http.DownloadImageAsync("slow.png", false);
    ASSERT_TRUE(loopback.WaitForRequests(3, 5s));
    // The server has seen the requests, but the 500 must still travel back and be handled before
    // the second call enters its wait.
    PumpFor(100ms);
    EXPECT_EQ(http.transport().activeRequestCount(), 2u);

    engine::Destroy(http.gameObject());
    PumpFor(50ms);
    EXPECT_EQ(HttpManager::Existing(), nullptr);
    // The tasks end with a failed result rather than an exception. Both API calls report
    // cancellation (请求已取消), while the picture reports that no response came.
    EXPECT_EQ(Await(inFlight).ErrorMessage, "请求已取消");
    EXPECT_EQ(Await(backingOff).ErrorMessage, "请求已取消");
    EXPECT_EQ(Await(picture).ErrorMessage, "未收到响应");
    PumpFor(100ms);
    EXPECT_EQ(loopback.requestCount(), 3u);  // no further attempt
    // The HTTP client belongs to the runtime and outlives the transport, so a transfer left open
    // would still be counted here.
    EXPECT_EQ(runtime->Service<engine::HttpClient>().liveTransferCount(), 0u);
    EXPECT_TRUE(
        log.hasLine(engine::LogLevel::Info, "[HttpManager] 所有请求已取消，HttpManager 销毁完成"));
}

TEST_F(HttpTransportTest, WithoutAServerAddressRequestsFailAtOnceAndQuietly) {
    // Both addresses are blanked, since API calls use the first and relative picture paths the
    // second.
    config->_baseUrl = "";
    config->_resourceBaseUrl = "";
    HttpManager& http = Transport();
    const auto started = std::chrono::steady_clock::now();
    const NetworkResult<std::string> get = Await(http.GetAsync("areaInfo/appInfo"));
    const NetworkResult<std::string> post = Await(http.PostAsync("user/login", std::string("{}")));
    const auto image = Await(http.DownloadImageAsync("icons/a.png", true));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);  // no back-off waits
    EXPECT_EQ(get.ErrorMessage, "未配置服务器地址");
    EXPECT_EQ(post.ErrorMessage, "未配置服务器地址");
    EXPECT_EQ(image.ErrorMessage, "未配置服务器地址");
    // The missing address is reported to the caller alone; nothing is logged as a warning or an
    // error.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(loopback.requestCount(), 0u);
}

TEST_F(HttpTransportTest, CancellingAllStopsBackOffWaitsOnly) {
    // Only the cancellation can end this wait before Await gives up after 20 seconds.
    config->_retryDelaySeconds = 30.0f;
    loopback.Script("GET", FakeCrossPromotionServer::Path("gameIcon/view"),
                    ScriptedAnswer::Status(500));
    HttpManager& http = Transport();
    engine::Task<NetworkResult<std::string>> waiting = http.GetAsync("gameIcon/view");
    ASSERT_TRUE(loopback.WaitForRequests(1, 5s));
    // Frames are needed to process the 500; cancelling earlier could catch the call before its
    // back-off wait.
    PumpFor(100ms);
    http.CancelAllRequests();
    EXPECT_EQ(Await(waiting).ErrorMessage, "请求已取消");
    // Later calls use the new source and go through.
    EXPECT_TRUE(Await(http.GetAsync("gameIcon/view")).IsSuccess);
}

// The fake's handlers read its state, so its server stops with it: a request sent as a test
// ends is not answered from a state already freed.
TEST_F(HttpTransportTest, AFakeServerThatIsGoneAnswersNothing) {
    // Declared before the fake, which registers on it and must be destroyed first if the test ends
    // early.
    LoopbackServer own;
    auto fake = std::make_unique<FakeCrossPromotionServer>(own);
    // Must happen before Transport(), which hands the current `config` to the new manager.
    config = LoopbackConfig(own.baseUrl());
    HttpManager& http = Transport();
    ASSERT_TRUE(Await(http.GetAsync("areaInfo/appInfo")).IsSuccess);
    fake.reset();
    EXPECT_FALSE(Await(http.GetAsync("areaInfo/appInfo")).IsSuccess);
    // Only the request made before the reset is on record; the later call and its retries got no
    // further than the stopped server.
    EXPECT_EQ(own.requestCount(), 1u);
}

// A TLS variant of the server: its certificate is made by the test, so the system's store does
// not trust it; naming the test's authority as trust anchor makes it pass.
TEST_F(HttpTransportTest, AnUntrustedCertificateFailsTheRequestAndATrustedOnePasses) {
    // The certificate and key files must exist before the server is built from them.
    const testsupport::TestCertificate certificate;
    LoopbackServer tls(
        LoopbackServer::TlsFiles{certificate.certificateFile(), certificate.privateKeyFile()});
    FakeCrossPromotionServer secure(tls);
    config = LoopbackConfig(tls.baseUrl());
    HttpManager& http = Transport();

    const NetworkResult<std::string> untrusted = Await(http.GetAsync("areaInfo/appInfo"));
    EXPECT_FALSE(untrusted.IsSuccess);
    // The handshake fails before any HTTP is sent, so the server records nothing, however often
    // the transport tries.
    EXPECT_EQ(tls.requestCount(), 0u);

    // Set on the runtime's client while the transport stays the same, so the new trust anchor
    // takes effect with the next request.
    runtime->Service<engine::HttpClient>().settings().caFile = certificate.authorityFile();
    const NetworkResult<std::string> trusted = Await(http.GetAsync("areaInfo/appInfo"));
    EXPECT_TRUE(trusted.IsSuccess) << trusted.ErrorMessage;
    EXPECT_EQ(tls.requestCount(), 1u);
}

}  // namespace
}  // namespace cptest
