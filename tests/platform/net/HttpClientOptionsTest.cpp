// Per-request options of the platform HTTP client that only some callers use: decoding a body
// a server compressed without being asked, the receive-buffer size and the per-server limit.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/net/HttpClient.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FramePump.h"
#include "tests/support/LoopbackServer.h"

namespace {

using testsupport::LoopbackServer;
using testsupport::ScriptedAnswer;

// Contains a two-byte UTF-8 character, so a body altered on its way through the decoder would not
// compare equal.
const std::string kPlain = "{\"title\":\"caf\xc3\xa9\"}";
// The length is given because the data contains zero bytes; built from the bare literal, the
// string would end at the first of them. It has to change along with the bytes.
const std::string kGzip(
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xab\x56\x2a\xc9\x2c\xc9\x49\x55\xb2\x52\x4a\x4e"
    "\x4c\x3b\xbc\x52\xa9\x16\x00\xcb\x2f\x44\x4f\x11\x00\x00\x00",
    37);
const std::string kDeflate(
    "\x78\x9c\xab\x56\x2a\xc9\x2c\xc9\x49\x55\xb2\x52\x4a\x4e\x4c\x3b\xbc\x52\xa9\x16\x00\x37"
    "\x60\x06\x73",
    25);

class HttpClientOptionsTest : public enginetest::EngineTest {
  protected:
    LoopbackServer server;

    // The callback writes to a local through a reference, so frames are pumped here until it has
    // run. If the pump gives up, an empty result is returned and the caller's own check on the
    // response fails too.
    engine::HttpResult Exchange(engine::HttpRequest request) {
        std::optional<engine::HttpResult> outcome;
        runtime->Service<engine::HttpClient>().Send(
            std::move(request),
            [&](const engine::HttpRequest&, const engine::HttpResult& r) { outcome = r; });
        EXPECT_TRUE(testsupport::PumpWallClock(*runtime, [&] { return outcome.has_value(); }).done);
        return outcome.value_or(engine::HttpResult{});
    }
    // Sends the bytes exactly as given and only labels them with the encoding; nothing is
    // compressed here.
    static ScriptedAnswer Compressed(const std::string& bytes, const std::string& encoding) {
        ScriptedAnswer a = ScriptedAnswer::Bytes(bytes, "application/json");
        a.headers.emplace_back("Content-Encoding", encoding);
        return a;
    }
};

TEST_F(HttpClientOptionsTest, DecodesCompressedBodiesOnlyWhenAskedAndNeverInvitesThem) {
    struct Case {
        std::string encoding;
        std::string bytes;
        bool decode;
        std::string body;
    };
    // The third row keeps the compressed bytes because decoding is off, and the last one leaves a
    // plain body alone although decoding is on.
    const Case cases[] = {
        {"gzip", kGzip, true, kPlain},
        {"deflate", kDeflate, true, kPlain},
        {"gzip", kGzip, false, kGzip},
        {"identity", kPlain, true, kPlain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding + (c.decode ? " decoded" : " raw"));
        // Without this the count of one request below would include the earlier cases.
        server.ClearRecord();
        server.Script("GET", "/z", Compressed(c.bytes, c.encoding));
        engine::HttpRequest request;
        request.url = server.baseUrl() + "/z";
        request.decodeContent = c.decode;
        const engine::HttpResult result = Exchange(request);
        ASSERT_TRUE(result.response) << result.errorMessage;
        EXPECT_EQ(result.response->Text(), c.body);
        ASSERT_EQ(server.requests().size(), 1u);
        // Holds with decoding on as well: the option affects how an answer is read, not what the
        // request offers.
        EXPECT_FALSE(server.requests()[0].HasHeader("Accept-Encoding"));
    }
}

TEST_F(HttpClientOptionsTest, SmallReadBuffersAndAConnectionLimitStillDeliverEverything) {
    // At 2048 bytes a read, 70000 bytes need at least 35 reads, so the body has to be joined from
    // many pieces.
    const std::string big(70000, 'x');
    server.Route("GET", "/big",
                 [&](const auto&) { return ScriptedAnswer::Bytes(big, "text/plain"); });
    // Set before the first Send so that it covers both transfers, which go to the same server and
    // may have to take turns.
    runtime->Service<engine::HttpClient>().settings().maxConnectionsPerHost = 1;
    std::optional<engine::HttpResult> first;
    std::optional<engine::HttpResult> second;
    // The callback copies this pointer, which leads to an optional outside the loop and stays
    // usable after the iteration ends.
    for (auto* outcome : {&first, &second}) {
        engine::HttpRequest request;
        request.url = server.baseUrl() + "/big";
        request.readBufferSize = 2048;
        runtime->Service<engine::HttpClient>().Send(
            request,
            [outcome](const engine::HttpRequest&, const engine::HttpResult& r) { *outcome = r; });
    }
    EXPECT_TRUE(testsupport::PumpWallClock(*runtime, [&] { return first && second; }).done);
    ASSERT_TRUE(first && first->response);
    ASSERT_TRUE(second && second->response);
    EXPECT_EQ(first->response->Text(), big);
    EXPECT_EQ(second->response->Text(), big);
}

}  // namespace
