#pragma once
// The Ravo exchange for tests, on loopback HTTP servers at 127.0.0.1: the India and Singapore
// endpoints ("/union/v2/list" on two servers), and on the second server the ad pictures, the
// impression and click trackers, the store links and the address echo ("/ip"). The endpoints
// answer from their scripts, then with the standing bids; everything is recorded.
#include <string>
#include <vector>

#include "ads/native/NativeAdsEnvironment.h"
#include "tests/ads/native/NativeAdsTest.h"
#include "tests/support/LoopbackServer.h"

namespace nativetest {

class FakeExchange {
  public:
    static constexpr const char* kPath = "/union/v2/list";

    FakeExchange();

    testsupport::LoopbackServer india;
    testsupport::LoopbackServer singapore;

    // Points the run's endpoints and address echo at this exchange.
    void Use(RavoAds::NativeAdsEnvironment& environment) const;

    // A URL on the content server.
    std::string Url(const std::string& path) const { return singapore.baseUrl() + path; }
    // Ad number n: its picture, store link and trackers, all on the content server.
    TestBid Bid(int n, const std::string& picture = "/pic/ad.png");

    // What both endpoints answer from now on (after their scripts).
    void AnswerWith(const std::vector<TestBid>& bids);
    void AnswerWith(testsupport::ScriptedAnswer answer);
    // The next answer of the Singapore endpoint only.
    void Script(testsupport::ScriptedAnswer answer);
    // A PNG picture at `path`, sent with a length or chunked.
    void ServePicture(const std::string& path, int width, int height, bool chunked);

    std::size_t Posts() const;
    std::size_t Hits(const std::string& path) const { return singapore.requestCount(path); }

  private:
    void ServeTrackers(int n);
};

}  // namespace nativetest
