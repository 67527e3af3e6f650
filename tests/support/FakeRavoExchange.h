#pragma once
// The Ravo ad exchange, faked on loopback HTTP servers at 127.0.0.1 for tests and for manual
// runs of the game: the India and Singapore endpoints ("/union/v2/list" on two servers), and
// on the second one the ad pictures, the impression and click trackers, the store links and
// the address echo ("/ip"). The endpoints answer from their scripts, then with the standing
// answer (no bid until told otherwise); everything is recorded by the servers.
//
//   testsupport::FakeRavoExchange exchange;
//   exchange.AnswerWith({exchange.Bid(1)});              // one ad with its picture
//   exchange.Script(ScriptedAnswer::Status(503));        // but the next request fails
#include <string>
#include <vector>

#include "tests/support/LoopbackServer.h"

namespace testsupport {

// One bid of an exchange answer: a price and a native answer with a title, a picture (none
// when empty), a link and the trackers.
struct RavoBid {
    std::string price = "1.0";  // JSON text: 1.5 or "\"2.0\""
    std::string title = "Truck Tycoon";
    std::string image = "http://127.0.0.1/ad.pic";
    std::string link = "http://127.0.0.1/store";
    std::string deeplink;  // empty: none
    std::vector<std::string> imptrackers{"http://127.0.0.1/imp"};
    std::vector<std::string> clicktrackers{"http://127.0.0.1/click"};
};

// The exchange's answer JSON with these bids.
std::string RavoBidAnswer(const std::vector<RavoBid>& bids);

class FakeRavoExchange {
  public:
    static constexpr const char* kPath = "/union/v2/list";

    // Both servers on free ports, or the Singapore one (with the content) on `port`.
    explicit FakeRavoExchange(int port = 0);

    LoopbackServer india;
    LoopbackServer singapore;

    std::string IndiaEndpoint() const { return india.baseUrl() + kPath; }
    std::string SingaporeEndpoint() const { return singapore.baseUrl() + kPath; }
    std::string EchoUrl() const { return Url("/ip"); }
    // A URL on the content server.
    std::string Url(const std::string& path) const { return singapore.baseUrl() + path; }
    // Ad number n: its picture, store link and trackers, all served by the content server.
    RavoBid Bid(int n, const std::string& picture = "/pic/ad.png");

    // What both endpoints answer from now on (after their scripts).
    void AnswerWith(const std::vector<RavoBid>& bids);
    void AnswerWith(ScriptedAnswer answer);
    // The next answer of the Singapore endpoint only.
    void Script(ScriptedAnswer answer);
    // A PNG picture at `path`, sent with a length or chunked.
    void ServePicture(const std::string& path, int width, int height, bool chunked);

    std::size_t Posts() const;
    std::size_t Hits(const std::string& path) const { return singapore.requestCount(path); }

  private:
    void ServeTrackers(int n);
};

}  // namespace testsupport
