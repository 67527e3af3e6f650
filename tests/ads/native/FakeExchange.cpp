/*
 * Stands in for the ad exchange with two loopback servers that answer bid requests by POST on one
 * shared path. The Singapore server also hosts the address echo, the pictures and the trackers.
 * Routes that answer bids can be replaced at any time, for both servers or as a script for
 * Singapore alone.
 */
#include "tests/ads/native/FakeExchange.h"

#include "tests/support/TestImages.h"

namespace nativetest {

using testsupport::RecordedRequest;
using testsupport::ScriptedAnswer;

// Until a test says otherwise, bid requests are answered with an empty seat list, which is no ad.
// The echoed address ends in a line break that the reader has to strip.
FakeExchange::FakeExchange() {
    singapore.Route("GET", "/ip", [](const RecordedRequest&) {
        return ScriptedAnswer::Bytes("127.0.0.1\r\n", "text/plain");
    });
    AnswerWith(ScriptedAnswer::Json("{\"seatbid\":[]}"));
    ServePicture("/pic/ad.png", 64, 64, false);
}

void FakeExchange::Use(RavoAds::NativeAdsEnvironment& environment) const {
    environment.indiaEndpoint = india.baseUrl() + kPath;
    environment.singaporeEndpoint = singapore.baseUrl() + kPath;
    environment.addressEchoUrl = singapore.baseUrl() + "/ip";
}

// Everything derives from n: Bid(3) is titled "Ad 3" and uses /store/3, /imp/3 and /click/3. The
// tracker routes are added along the way, and an empty picture path leaves the image empty.
TestBid FakeExchange::Bid(int n, const std::string& picture) {
    TestBid bid;
    const std::string id = std::to_string(n);
    bid.title = "Ad " + id;
    bid.image = picture.empty() ? std::string() : Url(picture);
    bid.link = Url("/store/" + id);
    bid.imptrackers = {Url("/imp/" + id)};
    bid.clicktrackers = {Url("/click/" + id)};
    ServeTrackers(n);
    return bid;
}

void FakeExchange::ServeTrackers(int n) {
    const std::string id = std::to_string(n);
    for (const std::string& path : {"/imp/" + id, "/click/" + id}) {
        singapore.Route("GET", path,
                        [](const RecordedRequest&) { return ScriptedAnswer::Text(200, "ok"); });
    }
}

void FakeExchange::AnswerWith(const std::vector<TestBid>& bids) {
    AnswerWith(ScriptedAnswer::Json(BidAnswer(bids)));
}

void FakeExchange::AnswerWith(ScriptedAnswer answer) {
    for (testsupport::LoopbackServer* server : {&india, &singapore}) {
        // The handler keeps its own copy of the answer, since it runs after this call has
        // returned.
        server->Route("POST", kPath, [answer](const RecordedRequest&) { return answer; });
    }
}

void FakeExchange::Script(ScriptedAnswer answer) {
    singapore.Script("POST", kPath, std::move(answer));
}

void FakeExchange::ServePicture(const std::string& path, int width, int height, bool chunked) {
    ScriptedAnswer answer = ScriptedAnswer::Bytes(
        testsupport::TestImages::AsText(testsupport::TestImages::Png(width, height, 20, 120, 220)),
        "image/png");
    if (chunked) {
        answer.kind = ScriptedAnswer::Kind::Chunked;
    }
    singapore.Route("GET", path, [answer](const RecordedRequest&) { return answer; });
}

std::size_t FakeExchange::Posts() const {
    return india.requestCount(kPath) + singapore.requestCount(kPath);
}

}  // namespace nativetest
