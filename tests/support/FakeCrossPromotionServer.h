#pragma once
// The cross-promotion server, faked on a LoopbackServer for tests and for manual runs of the
// game: every endpoint under the API entry path, answered from a small state model (token,
// user, points, box counters, paged goods, redemption, region and report host). The same API
// is also served under a second prefix, the "report host" a region answer can name. Faults are
// scripted on the LoopbackServer with Path(...), the record is the LoopbackServer's.
//
//   testsupport::LoopbackServer loopback;
//   testsupport::FakeCrossPromotionServer server(loopback);      // the happy server
//   loopback.Script("GET", server.Path("user/getInfo"), ScriptedAnswer::Status(500));
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/LoopbackServer.h"

namespace testsupport {

class FakeCrossPromotionServer {
  public:
    static constexpr const char* kEntryPath = "/api/tulvar/data/analysis/";
    static constexpr const char* kReportPrefix = "/report";
    static constexpr const char* kToken = "tok-X";

    struct Goods {
        int id = 0;
        std::string goodsName;
        std::string goodsImg;
        std::string goodsPrice;  // written into the answer as a JSON number, as given
        int integralPrice = 0;
        int goodsStock = 0;
    };

    struct State {
        std::string token = kToken;
        std::int64_t userId = 9007199254740993;  // beyond 2^53: only exact integers keep it
        int points = 100;
        int nextBoxNeedAdTimes = 3;
        int nextBoxAdTimes = 0;
        int nextBoxNeedGameTimes = 5;
        int nextBoxGameTimes = 0;
        int openBoxTimes = 0;
        bool isFinished = false;
        std::vector<int> integrals{10, 20, 30};
        std::vector<Goods> goods;
        // The region answer.
        std::string apiHost;  // empty: none (the client keeps its configured base)
        int areaStatus = 0;
        bool listOwnApp = true;
        bool ownAppStatus = false;  // true hides the module in the app
        std::string appIdentifier;
        std::string gameIcon = "icons/game.png";
        std::vector<std::string> games{"com.maker.alpha", "com.maker.beta"};
        // What the server applied.
        int levelReports = 0;
        int adReports = 0;
        int redemptions = 0;
        std::vector<std::string> clicks;
        std::vector<std::string> gifts;
    };

    explicit FakeCrossPromotionServer(LoopbackServer& server,
                                      std::string appIdentifier = "com.quarlend.sandtruck");
    // Stops the LoopbackServer: its handlers read this object's state, and a request the game
    // sent just before the end would otherwise be answered from a state already gone.
    ~FakeCrossPromotionServer();

    // The full path of an endpoint ("user/login" -> "/api/tulvar/data/analysis/user/login"),
    // under the report prefix when asked.
    static std::string Path(const std::string& endpoint, bool reportHost = false);
    std::string baseUrl() const { return server_.baseUrl(); }
    // The report host's base URL (the server's base and the report prefix).
    std::string reportHostUrl() const { return server_.baseUrl() + kReportPrefix; }

    State state() const;
    void Update(const std::function<void(State&)>& change);
    // Serves a picture under the resource path (answered as image/png or image/jpeg).
    void ServeImage(const std::string& path, std::vector<std::uint8_t> bytes,
                    std::string contentType = "image/png");

  private:
    void AddRoutes(const std::string& prefix);
    bool Authorized(const RecordedRequest& request) const;

    LoopbackServer& server_;
    mutable std::mutex mutex_;
    State state_;
};

}  // namespace testsupport
