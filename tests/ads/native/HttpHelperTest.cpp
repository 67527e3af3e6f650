/*
 * Drives the HTTP client's text, JSON and picture calls against replies scripted per URL, with no
 * real connection. A test registers its replies, starts a call, waits for the returned task with
 * Await, then checks three things: the result, the requests the scripted network recorded, and the
 * log lines. The client is one shared instance, and the network and log come from the base
 * fixture, so loops over cases give each case its own URL and clear the log before the call. The
 * last test takes the client's log sinks away and has LogManager connect them again.
 */
#include <gtest/gtest.h>

#include "ads/native/HttpHelper.h"
#include "core/LogManager.h"
#include "platform/render/Texture2D.h"
#include "tests/ads/native/NativeAdsTest.h"

namespace {

using engine::LogLevel;
using nativetest::ScriptedReply;
using RavoAds::HttpHelper;

class HttpHelperTest : public nativetest::NativeAdsTest {
  protected:
    HttpHelper& http = HttpHelper::Instance();
};

TEST_F(HttpHelperTest, GetStringDecodesByTheContentTypeCharset) {
    // `text` is nullopt where the call must fail. That differs from an empty string, which the 304
    // case expects as a successful read of an empty body.
    struct Case {
        const char* name;
        ScriptedReply answer;
        std::optional<std::string> text;
    };
    // The UTF-8 form, with é as the two bytes C3 A9. The ISO-8859-1 case sends é as the single
    // byte E9 and expects this same string, so the result is UTF-8 whatever the reply's charset
    // was.
    const std::string cafe = "caf\xC3\xA9";
    // The byte-order-mark case passes its length, 6, because the text holds zero bytes that would
    // end a plain C string early. FF FE marks little-endian UTF-16, so the four bytes after it
    // read as "hi" although the header says utf-8.
    const Case cases[] = {
        {"utf-8",
         ScriptedReply::Respond(200, cafe, {{"Content-Type", "text/plain; charset=utf-8"}}), cafe},
        {"json without charset",
         ScriptedReply::Respond(200, cafe, {{"Content-Type", "application/json"}}), cafe},
        {"no header: ISO-8859-1", ScriptedReply::Respond(200, "caf\xE9"), cafe},
        {"a gzip Content-Encoding names no charset",
         ScriptedReply::Respond(
             200, cafe, {{"Content-Encoding", "gzip"}, {"Content-Type", "application/json"}}),
         cafe},
        {"a byte-order mark overrides the header",
         ScriptedReply::Respond(200, std::string("\xFF\xFEh\0i\0", 6),
                                {{"Content-Type", "text/plain; charset=utf-8"}}),
         "hi"},
        {"unknown charset",
         ScriptedReply::Respond(200, "x", {{"Content-Type", "text/plain; charset=klingon"}}),
         std::nullopt},
        {"error status", ScriptedReply::Respond(404, "missing"), std::nullopt},
        {"no connection", ScriptedReply::Fail("Connection refused"), std::nullopt},
        {"a 3xx that was not followed is read", ScriptedReply::Respond(304, ""), ""},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string url = "http://127.0.0.1/t" + std::to_string(index++);
        network->Script(url, c.answer);
        // Without this, the error count below would include the failures of earlier cases.
        log.clear();
        auto task = http.GetString(url);
        EXPECT_EQ(Await(task), c.text) << c.name;
        // A failure is written twice: to the engine log and to the error sink.
        EXPECT_EQ(log.count(LogLevel::Error), c.text ? 0u : 2u) << c.name;
    }
}

TEST_F(HttpHelperTest, GetStringRefusesWhatIsNoHttpUrl) {
    auto empty = http.GetString("");
    EXPECT_EQ(Await(empty), std::nullopt);
    EXPECT_TRUE(log.hasLine(LogLevel::Warning, "url is null or empty"));
    // Two schemes other than http and https, then an address with no host and one with a space in
    // the host.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "http://", "http://a b/"}) {
        auto task = http.GetString(url);
        EXPECT_EQ(Await(task), std::nullopt) << url;
    }
    EXPECT_TRUE(network->requests().empty()) << "nothing but http and https is ever requested";
}

TEST_F(HttpHelperTest, HttpsRequestsGetTheFixedSettingsAndHttpKeepsTheDefaults) {
    network->Script("https://127.0.0.1/s", ScriptedReply::Respond(200, "ok"));
    network->Script("http://127.0.0.1/p", ScriptedReply::Respond(200, "ok"));
    // Set before the calls start, so that the https request can carry it.
    environment().caFile = "/tmp/anchors.pem";
    auto secure = http.GetString("https://127.0.0.1/s");
    auto plain = http.GetString("http://127.0.0.1/p");
    Await(secure);
    Await(plain);
    // The https call was started first, so it is expected at index 0 and the plain one at index 1.
    const auto requests = network->requests();
    ASSERT_EQ(requests.size(), 2u);
    const RavoAds::NativeHttpRequest& s = requests[0];
    ASSERT_TRUE(s.tls);
    EXPECT_TRUE(s.tls->tls12Only);
    EXPECT_TRUE(s.tls->checkRevocation);
    EXPECT_EQ(s.tls->caFile, "/tmp/anchors.pem");
    EXPECT_EQ(s.tls->maxConnectionsPerHost, 100);
    EXPECT_FALSE(s.keepAlive);
    EXPECT_TRUE(s.suppressExpectContinue);
    EXPECT_EQ(RavoAds::FindHeader(s.headers, "user-agent"), HttpHelper::kUserAgent);
    const RavoAds::NativeHttpRequest& p = requests[1];
    // A plain request has no TLS settings at all, rather than settings with their defaults.
    EXPECT_FALSE(p.tls);
    EXPECT_TRUE(p.keepAlive);
    EXPECT_FALSE(RavoAds::FindHeader(p.headers, "User-Agent"));
    EXPECT_FALSE(RavoAds::FindHeader(p.headers, "Accept-Encoding"));
}

TEST_F(HttpHelperTest, PostJsonSendsTheBodyWithItsTimeOuts) {
    const std::string url = "http://127.0.0.1/union/v2/list";
    network->Script(url, ScriptedReply::Json("{\"ok\":1}"));
    auto task = http.PostJsonAsync(url, "{\"a\":1}", 100000);
    EXPECT_EQ(Await(task), "{\"ok\":1}");
    const auto request = network->requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, "{\"a\":1}");
    EXPECT_EQ(request.timeoutMs, 100000);
    // The caller passes only the 100000 ms above; this second limit comes from the helper itself.
    EXPECT_EQ(request.readWriteTimeoutMs, 10000);
    EXPECT_EQ(RavoAds::FindHeader(request.headers, "Content-Type"), "application/json");
    // The body {"a":1} is seven bytes long.
    EXPECT_EQ(RavoAds::FindHeader(request.headers, "Content-Length"), "7");
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(HttpHelperTest, PostJsonOutcomes) {
    // Unlike GetString, a failed post gives an empty string, so the log counts are what tells a
    // failure from an empty answer. A failure counts one error here, against two for GetString.
    struct Case {
        const char* name;
        ScriptedReply answer;
        std::string result;
        std::size_t warnings;
        std::size_t errors;
    };
    const Case cases[] = {
        {"3xx with a body", ScriptedReply::Respond(302, "moved", {{"Location", "/x"}}), "moved", 1,
         0},
        {"server error", ScriptedReply::Respond(500, "oops"), "", 0, 1},
        {"client error", ScriptedReply::Respond(400, "bad"), "", 0, 1},
        {"refused", ScriptedReply::Fail("Connection refused"), "", 0, 1},
        {"unknown charset",
         ScriptedReply::Respond(200, "x", {{"Content-Type", "application/json; charset=gzip"}}), "",
         0, 1},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string url = "http://127.0.0.1/p" + std::to_string(index++);
        network->Script(url, c.answer);
        log.clear();
        auto task = http.PostJsonAsync(url, "{}", 100000);
        EXPECT_EQ(Await(task), c.result) << c.name;
        EXPECT_EQ(log.count(LogLevel::Warning), c.warnings) << c.name;
        EXPECT_EQ(log.count(LogLevel::Error), c.errors) << c.name;
    }
    // The log is cleared at the start of a turn, so after the loop it still holds the lines of the
    // last case. The unknown-charset case therefore has to stay last in the table.
    EXPECT_TRUE(log.contains(LogLevel::Error, "'gzip' is not a supported encoding name"));
    auto bad = http.PostJsonAsync("not a url", "{}", 100000);
    // Waits only for completion, since the outcome checked is the task's fault and not a value.
    ASSERT_TRUE(Until([&] { return bad.IsCompleted(); }));
    EXPECT_TRUE(bad.IsFaulted()) << "a URL that cannot be parsed fails the task";
}

TEST_F(HttpHelperTest, ThreeHundredsCarryTheirBodyInTheWarning) {
    network->Script("http://127.0.0.1/r", ScriptedReply::Respond(302, "see elsewhere"));
    auto task = http.PostJsonAsync("http://127.0.0.1/r", "{}", 100000);
    Await(task);
    // The status is logged by its name, Found for 302, followed by the reply's body.
    EXPECT_TRUE(log.hasLine(LogLevel::Warning, "StautCode:Found   Context:see elsewhere"));
}

TEST_F(HttpHelperTest, LoadImageGivesASpriteOnlyForDecodedPictures) {
    network->Script("http://127.0.0.1/big.pic",
                    ScriptedReply::Respond(200, nativetest::Picture(200, 100, 5000)));
    network->Script("http://127.0.0.1/junk.pic", ScriptedReply::Respond(200, "<html>no</html>"));
    network->Script("http://127.0.0.1/gone.pic", ScriptedReply::Respond(404, "gone"));
    // A baseline, so that textures already alive before this test do not count against it.
    const int texturesBefore = engine::Texture2D::liveCount();

    auto big = http.LoadImage("http://127.0.0.1/big.pic", {0, 0});
    const std::shared_ptr<engine::Sprite> sprite = Await(big);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->width(), 200);
    EXPECT_EQ(sprite->texture()->height(), 100);
    EXPECT_EQ(sprite->rect().width, 200.0f);
    EXPECT_EQ(sprite->normalizedPivot().x, 0.0f);
    EXPECT_EQ(sprite->normalizedPivot().y, 0.0f);
    EXPECT_EQ(network->requests().at(0).readChunkSize, 2048u);
    EXPECT_TRUE(log.hasLine(LogLevel::Info, "width:200   height:100"));

    // Three ways to get no sprite: a 200 reply that is no picture, an error status, and a URL with
    // no scripted reply.
    for (const char* url : {"http://127.0.0.1/junk.pic", "http://127.0.0.1/gone.pic",
                            "http://127.0.0.1/refused.pic"}) {
        auto task = http.LoadImage(url, {0, 0});
        EXPECT_EQ(Await(task), nullptr) << url;
    }
    // The one extra texture belongs to `sprite`, which is still held here and is destroyed just
    // below.
    EXPECT_EQ(engine::Texture2D::liveCount(), texturesBefore + 1)
        << "the failed loads leave no texture behind";
    // The texture is reached through the sprite, so it goes first.
    sprite->texture()->Destroy();
    sprite->Destroy();
}

TEST_F(HttpHelperTest, SinksStaySilentUntilTheLoggersAreConnected) {
    // With the three sinks null, a call that would warn must still complete and leave no line. The
    // empty URL is handy for this, as it warns without needing a scripted reply.
    http.httpLog = nullptr;
    http.httpLogWarning = nullptr;
    http.httpLogError = nullptr;
    auto task = http.GetString("");
    Await(task);
    EXPECT_FALSE(log.contains("url is null or empty"));
    // Init puts the sinks back, so the same call now leaves its warning.
    BaseSpace::LogManager::Instance().Init();
    auto again = http.GetString("");
    Await(again);
    EXPECT_TRUE(log.hasLine(LogLevel::Warning, "url is null or empty"));
}

}  // namespace
