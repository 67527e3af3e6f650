// The platform HTTP client against loopback servers over real sockets: what goes on the wire,
// how answers and failures come back, and that completions arrive on the main thread while the
// frame loop runs.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/async/CancellationSource.h"
#include "platform/async/MainThread.h"
#include "platform/async/Task.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FramePump.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestCertificate.h"

namespace {

using namespace std::chrono_literals;
using testsupport::LoopbackServer;
using testsupport::ScriptedAnswer;

// Gives each test its own plain-HTTP loopback server beside the engine's runtime, so requests and
// the frames that deliver their completions are driven from the test body.
class HttpClientTest : public enginetest::EngineTest {
  protected:
    LoopbackServer server;

    engine::HttpClient& client() { return runtime->Service<engine::HttpClient>(); }

    engine::HttpRequest Request(engine::HttpMethod method, const std::string& path) {
        engine::HttpRequest request;
        request.method = method;
        request.url = server.baseUrl() + path;
        return request;
    }

    // Sends and pumps frames until the completion ran; returns the result.
    engine::HttpResult Exchange(engine::HttpRequest request) {
        std::optional<engine::HttpResult> outcome;
        // Set inside the callback, since that is where the delivering thread can be seen. It stays
        // false if no completion runs, which fails the check below.
        bool onMain = false;
        client().Send(std::move(request),
                      [&](const engine::HttpRequest&, const engine::HttpResult& result) {
                          outcome = result;
                          onMain = engine::OnMainThread();
                      });
        EXPECT_TRUE(testsupport::PumpWallClock(*runtime, [&] { return outcome.has_value(); }).done);
        EXPECT_TRUE(onMain);
        return outcome.value_or(engine::HttpResult{});
    }
};

TEST_F(HttpClientTest, SendsMethodHeadersAndBodyAsGiven) {
    server.Route("POST", "/items", [](const auto&) { return ScriptedAnswer::Json("{}"); });
    server.Route("PUT", "/items", [](const auto&) { return ScriptedAnswer::Json("{}"); });
    server.Route("PATCH", "/items", [](const auto&) { return ScriptedAnswer::Json("{}"); });
    server.Route("GET", "/items", [](const auto&) { return ScriptedAnswer::Json("{}"); });
    struct Case {
        engine::HttpMethod method;
        std::optional<std::string> body;
        std::optional<std::string> contentType;
    };
    // The rows vary body and content type separately: a body without a type, a type with a body,
    // and a POST with neither.
    const Case cases[] = {
        {engine::HttpMethod::Get, std::nullopt, std::nullopt},
        {engine::HttpMethod::Post, std::string("{\"a\":1}"), std::string("application/json")},
        {engine::HttpMethod::Post, std::string("plain"), std::nullopt},
        {engine::HttpMethod::Post, std::nullopt, std::nullopt},
        {engine::HttpMethod::Put, std::string("x=1"), std::string("text/plain")},
        {engine::HttpMethod::Patch, std::string("{}"), std::string("application/json")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::HttpMethodName(c.method)) + " " + c.body.value_or("-"));
        server.ClearRecord();
        engine::HttpRequest request = Request(c.method, "/items?k=a%20b&n=1");
        request.headers.Set("X-Token", "first");
        request.headers.Set("x-token", "second");  // replaces, whatever the case
        if (c.contentType) {
            request.headers.Set("Content-Type", *c.contentType);
        }
        if (c.body) {
            request.SetBody(*c.body);
        }
        const engine::HttpResult result = Exchange(request);
        ASSERT_TRUE(result.hasResponse()) << result.errorMessage;
        ASSERT_EQ(server.requestCount(), 1u);
        const testsupport::RecordedRequest sent = server.requests().front();
        EXPECT_EQ(sent.method, engine::HttpMethodName(c.method));
        EXPECT_EQ(sent.path, "/items");
        // The query goes out as written: %20 is neither decoded nor encoded a second time.
        EXPECT_EQ(sent.query, "k=a%20b&n=1");
        EXPECT_EQ(sent.Header("X-Token"), "second");
        EXPECT_EQ(sent.body, c.body.value_or(""));
        // A body set without a type must go out without one; the client may not fill in a default.
        EXPECT_EQ(sent.HasHeader("Content-Type"), c.contentType.has_value());
        EXPECT_EQ(sent.Header("Content-Type"), c.contentType.value_or(""));
        // With no Expect header the body is sent without first waiting for the server's interim
        // go-ahead.
        EXPECT_FALSE(sent.HasHeader("Expect"));
        EXPECT_FALSE(sent.HasHeader("Accept-Encoding"));
        if (c.method == engine::HttpMethod::Post) {
            // A POST without a body must still state a length of 0; for {"a":1} it is 7.
            EXPECT_EQ(sent.Header("Content-Length"), std::to_string(c.body.value_or("").size()));
        }
    }
}

TEST_F(HttpClientTest, ReadsStatusReasonHeadersAndEitherFraming) {
    ScriptedAnswer missing = ScriptedAnswer::Text(404, "no such thing");
    missing.reason = "Not Found";
    missing.headers.emplace_back("X-Trace", "42");
    // Answers scripted for the same path are used up in order, one per request: first the 404,
    // then the chunked one, then the empty one.
    server.Script("GET", "/a", missing);
    ScriptedAnswer chunked = ScriptedAnswer::Json("{\"object\":\"chunked body\"}");
    chunked.kind = ScriptedAnswer::Kind::Chunked;
    server.Script("GET", "/a", chunked);
    server.Script("GET", "/a", ScriptedAnswer::Json(""));

    const engine::HttpResult notFound = Exchange(Request(engine::HttpMethod::Get, "/a"));
    // An error status is still an answer: hasResponse() is true and only IsSuccess() tells a 404
    // from a 200.
    ASSERT_TRUE(notFound.hasResponse());
    EXPECT_EQ(notFound.response->status, 404);
    EXPECT_EQ(notFound.response->reason, "Not Found");
    // Sent as X-Trace and read as x-trace: header lookup ignores case.
    EXPECT_EQ(notFound.response->headers.Get("x-trace"), "42");
    EXPECT_EQ(notFound.response->Text(), "no such thing");
    EXPECT_FALSE(notFound.response->IsSuccess());

    const engine::HttpResult inChunks = Exchange(Request(engine::HttpMethod::Get, "/a"));
    ASSERT_TRUE(inChunks.hasResponse());
    EXPECT_EQ(inChunks.response->Text(), "{\"object\":\"chunked body\"}");

    const engine::HttpResult empty = Exchange(Request(engine::HttpMethod::Get, "/a"));
    ASSERT_TRUE(empty.hasResponse());
    EXPECT_TRUE(empty.response->IsSuccess());
    // An empty body counts as a successful answer and is not taken for a missing one.
    EXPECT_TRUE(empty.response->body.empty());
}

TEST_F(HttpClientTest, FailuresComeBackWithoutAnswerAndWithTheirKind) {
    server.Script("GET", "/close", ScriptedAnswer::Of(ScriptedAnswer::Kind::Close));
    server.Script("GET", "/garbage", ScriptedAnswer::Of(ScriptedAnswer::Kind::Garbage));
    server.Script("GET", "/stall", ScriptedAnswer::Of(ScriptedAnswer::Kind::Stall));
    struct Case {
        std::string url;
        engine::HttpErrorKind kind;
        std::size_t requestsSeen;
    };
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(LoopbackServer::RefusingPort()) + "/x";
    // The last column is what reached the server. Exactly 1 for the closed and garbled answers
    // also shows that the client does not quietly try again; 0 means the request failed before
    // anything was sent to it.
    const Case cases[] = {
        {server.baseUrl() + "/close", engine::HttpErrorKind::Transport, 1},
        {server.baseUrl() + "/garbage", engine::HttpErrorKind::Transport, 1},
        {server.baseUrl() + "/stall", engine::HttpErrorKind::Timeout, 1},
        {refused, engine::HttpErrorKind::Connect, 0},
        {"api/tulvar/user/login", engine::HttpErrorKind::InvalidUrl, 0},
        {"ftp://127.0.0.1/x", engine::HttpErrorKind::InvalidUrl, 0},
        {"", engine::HttpErrorKind::InvalidUrl, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        server.ClearRecord();
        engine::HttpRequest request;
        request.url = c.url;
        // Ends the stalled request, which would otherwise wait for an answer that never comes, and
        // is what yields the Timeout kind.
        request.requestTimeout = 300ms;
        const engine::HttpResult result = Exchange(request);
        EXPECT_FALSE(result.hasResponse());
        EXPECT_EQ(result.error, c.kind) << result.errorMessage;
        EXPECT_FALSE(result.errorMessage.empty());
        EXPECT_EQ(server.requestCount(), c.requestsSeen);
    }
}

TEST_F(HttpClientTest, CompletionsArriveBetweenFramesWhileTheLoopRuns) {
    server.Route("GET", "/slow",
                 [](const auto&) { return ScriptedAnswer::Json("{}").After(150ms); });
    int completed = 0;
    for (int i = 0; i < 3; ++i) {
        client().Send(Request(engine::HttpMethod::Get, "/slow"),
                      [&](const engine::HttpRequest&, const engine::HttpResult& result) {
                          EXPECT_TRUE(result.hasResponse());
                          engine::RequireMainThread("HttpClient completion");
                          ++completed;
                      });
    }
    EXPECT_EQ(completed, 0);  // never inline in Send
    const testsupport::PumpResult pumped =
        testsupport::PumpWallClock(*runtime, [&] { return completed == 3; });
    // Stops here on a timeout, since the frame count and the live transfers mean nothing unless
    // all three completions ran.
    ASSERT_TRUE(pumped.done);
    // The three ran at once on the network thread while frames went on.
    EXPECT_GT(pumped.frames, 10);
    // A finished transfer must not stay registered once its completion has run.
    EXPECT_EQ(client().liveTransferCount(), 0u);
}

TEST_F(HttpClientTest, AbortAndCancellationStopTheLiveTransfer) {
    server.Route("GET", "/stall",
                 [](const auto&) { return ScriptedAnswer::Of(ScriptedAnswer::Kind::Stall); });
    std::optional<engine::HttpResult> aborted;
    const engine::HttpTransfer transfer = client().Send(
        Request(engine::HttpMethod::Get, "/stall"),
        [&](const engine::HttpRequest&, const engine::HttpResult& result) { aborted = result; });
    // Waits until the server has the request, so that Abort() hits a transfer already under way
    // and not one still waiting to start.
    ASSERT_TRUE(server.WaitForRequests(1, 5s));
    transfer.Abort();
    ASSERT_TRUE(testsupport::PumpWallClock(*runtime, [&] { return aborted.has_value(); }).done);
    // Aborting does not silence the callback: it still runs, with Aborted as the error, so a
    // caller waiting for an outcome gets one.
    EXPECT_EQ(aborted->error, engine::HttpErrorKind::Aborted);

    engine::CancellationSource cancel;
    engine::Task<engine::HttpResult> task =
        client().SendAsync(Request(engine::HttpMethod::Get, "/stall"), cancel.Token());
    // The server's record was not cleared, so the count includes the aborted request and the
    // second one brings it to 2.
    ASSERT_TRUE(server.WaitForRequests(2, 5s));
    cancel.Cancel();
    ASSERT_TRUE(testsupport::PumpWallClock(*runtime, [&] { return task.IsCompleted(); }).done);
    // Cancelling completes the task with an ordinary result that carries Aborted, the same kind
    // Abort() gives to a callback.
    EXPECT_EQ(task.Result().error, engine::HttpErrorKind::Aborted);
    EXPECT_EQ(client().liveTransferCount(), 0u);
}

TEST_F(HttpClientTest, FreshConnectionsAreNeverReused) {
    server.Route("GET", "/k", [](const auto&) { return ScriptedAnswer::Json("{}"); });
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "fresh" : "kept alive");
        server.ClearRecord();
        for (int i = 0; i < 2; ++i) {
            engine::HttpRequest request = Request(engine::HttpMethod::Get, "/k");
            request.freshConnection = fresh;
            ASSERT_TRUE(Exchange(request).hasResponse());
        }
        const auto sent = server.requests();
        ASSERT_EQ(sent.size(), 2u);
        // The client's port identifies its connection. Two requests from one port shared a
        // kept-alive connection, which is required when fresh is false; two different ports mean
        // that a new one was opened.
        EXPECT_EQ(sent[0].clientPort != sent[1].clientPort, fresh);
    }
}

// Uses no fixture because the runtime has to end within the test body. The server and the counter
// are declared outside the inner block, so both outlive the runtime and can still be used after it
// is gone.
TEST(HttpClientTeardownTest, AnEngineEndingWithTransfersInFlightRunsNoCompletion) {
    LoopbackServer server;
    server.Route("GET", "/stall",
                 [](const auto&) { return ScriptedAnswer::Of(ScriptedAnswer::Kind::Stall); });
    int completions = 0;
    {
        engine::Runtime runtime;
        engine::HttpRequest request;
        request.url = server.baseUrl() + "/stall";
        runtime.Service<engine::HttpClient>().Send(
            request, [&](const engine::HttpRequest&, const engine::HttpResult&) { ++completions; });
        // The request must have reached the server, or the runtime might end with nothing in
        // flight.
        ASSERT_TRUE(server.WaitForRequests(1, 5s));
        runtime.RunFrames(2);
    }
    // Read after the block, when the runtime's destructor has finished. Unlike an abort, teardown
    // drops the callback, whose captured objects could already be gone in real callers.
    EXPECT_EQ(completions, 0);
}

// The client checks the peer's chain against the trust anchors it is given (else the system
// store) and the certificate's address against the URL's host.
TEST_F(HttpClientTest, TlsPeersAreCheckedAgainstTheTrustAnchors) {
    const testsupport::TestCertificate rightAddress("127.0.0.1");
    const testsupport::TestCertificate wrongAddress("127.0.0.2");
    struct Case {
        const char* what;
        // A reference, so the certificates above have to outlive the table.
        const testsupport::TestCertificate& served;
        bool trustTheAuthority;
        bool passes;
    };
    // Each failing row breaks a single condition, either the authority or the address, so neither
    // check can stand in for the other.
    const Case cases[] = {
        {"trusted authority, right address", rightAddress, true, true},
        {"system store only", rightAddress, false, false},
        {"trusted authority, wrong address", wrongAddress, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts its own server, because the certificate is handed over at construction.
        LoopbackServer tls(
            LoopbackServer::TlsFiles{c.served.certificateFile(), c.served.privateKeyFile()});
        tls.Route("GET", "/secure", [](const auto&) { return ScriptedAnswer::Json("{}"); });
        engine::HttpRequest request;
        request.url = tls.baseUrl() + "/secure";
        if (c.trustTheAuthority) {
            // Left unset in the second row, which falls back to the system store, where the test's
            // own authority is not found.
            request.tls.caFile = c.served.authorityFile();
        }
        const engine::HttpResult result = Exchange(request);
        EXPECT_EQ(result.hasResponse(), c.passes) << result.errorMessage;
        // A refused peer must have seen no request at all: the check comes before any HTTP is
        // sent, so no path, header or body goes to the wrong server.
        EXPECT_EQ(tls.requestCount(), c.passes ? 1u : 0u);
        if (!c.passes) {
            EXPECT_EQ(result.error, engine::HttpErrorKind::Tls) << result.errorMessage;
        }
    }
}

TEST(UrlTest, PartsQueriesAndEncoding) {
    // Mixed case in the scheme and host is there to be lowered, the port differs from the default,
    // and the fragment must not end up in the query.
    const auto url = engine::Url::Parse("HTTPS://Api.Example.test:8443/a/b?x=1&y=%E4%B8%AD+z#top");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "https");
    EXPECT_EQ(url->host, "api.example.test");
    EXPECT_EQ(url->port, 8443);
    EXPECT_EQ(url->path, "/a/b");
    EXPECT_EQ(url->query, "x=1&y=%E4%B8%AD+z");
    const auto items = engine::Url::ParseQuery(url->query);
    ASSERT_EQ(items.size(), 2u);
    // The query stays encoded in the Url and is decoded by ParseQuery: the three escaped bytes
    // form one UTF-8 character and the plus becomes a space.
    EXPECT_EQ(items[1].second, "中 z");
    // The first three lack a scheme, the fourth has no host and the last has a port that is not a
    // number.
    for (const char* relative :
         {"api/user", "/api/user", "127.0.0.1:80/x", "https://", "http://h:x/"}) {
        EXPECT_FALSE(engine::Url::IsAbsoluteHttpUrl(relative)) << relative;
    }
    // Absolute, but its scheme is neither http nor https.
    EXPECT_FALSE(engine::Url::IsAbsoluteHttpUrl("market://details?id=a"));
    // Leaving out the port means 443 for https, and the host's case does not matter, so these two
    // agree. The path plays no part.
    EXPECT_TRUE(
        engine::Url::Parse("https://h")->SameOrigin(*engine::Url::Parse("https://H:443/x")));
    EXPECT_FALSE(engine::Url::Parse("https://h")->SameOrigin(*engine::Url::Parse("http://h")));
    EXPECT_EQ(engine::Url::PercentEncode("com.game_x-1~"), "com.game_x-1~");
    // A space is written as %20 and not as a plus, although ParseQuery accepts a plus when
    // reading.
    EXPECT_EQ(engine::Url::PercentEncode("a&b=c d"), "a%26b%3Dc%20d");
}

}  // namespace
