/*
 * Builds bid answers as JSON and installs them as the standing route of both endpoints, while
 * pictures, trackers and the address echo live on the singapore server alone. Bid() makes a bid
 * whose URLs point at that server and registers its tracker routes; AnswerWith() then puts such
 * bids on offer. A scripted answer is used up before the standing one applies again.
 */
#include "tests/support/FakeRavoExchange.h"

#include <nlohmann/json.hpp>

#include "tests/support/TestImages.h"

namespace testsupport {

// The bids share one seat. Each "adm" is a string holding JSON of its own, so a client has to
// parse twice. A price must be valid JSON text, since parse throws otherwise: 1.5 gives a number
// and "\"2.0\"" a string.
std::string RavoBidAnswer(const std::vector<RavoBid>& bids) {
    using Json = nlohmann::ordered_json;
    Json list = Json::array();
    for (const RavoBid& b : bids) {
        Json assets = Json::array();
        assets.push_back({{"id", 1}, {"required", 1}, {"title", {{"text", b.title}}}});
        if (!b.image.empty()) {
            assets.push_back({{"id", 2}, {"required", 1}, {"img", {{"url", b.image}}}});
        }
        const Json native = {{"native",
                              {{"assets", assets},
                               {"link", {{"url", b.link}, {"clicktrackers", b.clicktrackers}}},
                               {"imptrackers", b.imptrackers}}}};
        Json bid = {{"price", Json::parse(b.price)}, {"adm", native.dump()}};
        if (!b.deeplink.empty()) {
            bid["ext"] = {{"deeplink", b.deeplink}};
        }
        list.push_back(bid);
    }
    return Json{{"id", "answer"}, {"seatbid", {{{"bid", list}}}}}.dump();
}

// Starts with an empty seatbid, and serves the picture that Bid() names by default.
FakeRavoExchange::FakeRavoExchange(int port) : singapore(port) {
    singapore.Route("GET", "/ip", [](const RecordedRequest&) {
        return ScriptedAnswer::Bytes("127.0.0.1\r\n", "text/plain");
    });
    AnswerWith(ScriptedAnswer::Json("{\"seatbid\":[]}"));
    ServePicture("/pic/ad.png", 64, 64, false);
}

// Registers only the trackers: a picture path other than the default needs its own ServePicture()
// call. Reusing a number gives the same URLs, so Hits() adds both bids together.
RavoBid FakeRavoExchange::Bid(int n, const std::string& picture) {
    RavoBid bid;
    const std::string id = std::to_string(n);
    bid.title = "Ad " + id;
    bid.image = picture.empty() ? std::string() : Url(picture);
    bid.link = Url("/store/" + id);
    bid.imptrackers = {Url("/imp/" + id)};
    bid.clicktrackers = {Url("/click/" + id)};
    ServeTrackers(n);
    return bid;
}

void FakeRavoExchange::ServeTrackers(int n) {
    const std::string id = std::to_string(n);
    for (const std::string& path : {"/imp/" + id, "/click/" + id}) {
        singapore.Route("GET", path,
                        [](const RecordedRequest&) { return ScriptedAnswer::Text(200, "ok"); });
    }
}

void FakeRavoExchange::AnswerWith(const std::vector<RavoBid>& bids) {
    AnswerWith(ScriptedAnswer::Json(RavoBidAnswer(bids)));
}

// Replaces the earlier standing answer on both servers; each handler keeps a copy and repeats it
// for later requests. Scripts still queued go first.
void FakeRavoExchange::AnswerWith(ScriptedAnswer answer) {
    for (LoopbackServer* server : {&india, &singapore}) {
        server->Route("POST", kPath, [answer](const RecordedRequest&) { return answer; });
    }
}

void FakeRavoExchange::Script(ScriptedAnswer answer) {
    singapore.Script("POST", kPath, std::move(answer));
}

void FakeRavoExchange::ServePicture(const std::string& path, int width, int height, bool chunked) {
    ScriptedAnswer answer = ScriptedAnswer::Bytes(
        TestImages::AsText(TestImages::Png(width, height, 20, 120, 220)), "image/png");
    // The chunked kind sends the same bytes without a content length, so the client cannot know
    // the size in advance.
    if (chunked) {
        answer.kind = ScriptedAnswer::Kind::Chunked;
    }
    singapore.Route("GET", path, [answer](const RecordedRequest&) { return answer; });
}

// Requests are recorded before they are answered, so those that met a scripted fault count too.
std::size_t FakeRavoExchange::Posts() const {
    return india.requestCount(kPath) + singapore.requestCount(kPath);
}

}  // namespace testsupport
