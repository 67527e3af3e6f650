// The module's server client against the fake server: every endpoint with its method, path,
// query, headers and body, the answers read into the records, the report gate and the faults
// that matter to callers.
#include <optional>
#include <string>
#include <vector>

#include "cross_promotion/network/HttpHandler.h"
#include "platform/engine/Application.h"
#include "platform/engine/Json.h"
#include "platform/engine/SystemInfo.h"
#include "tests/cross_promotion/CrossPromotionNetTest.h"
#include "tests/support/TestImages.h"

namespace cptest {
namespace {

using CrossPromotion::Core::CrossPromotionCore;
using CrossPromotion::Network::HttpHandler;

// Checks the server client from both ends: what each call puts on the wire and what the caller
// gets back. Started() brings up the whole module first, because the reports depend on the region
// answer and the requests carry the token from the login, and then empties the server's record so
// that counts start at zero. The tests await one call at a time. They change the fake's behaviour
// through its state, through Script, which replaces a single answer, or through Route, which stays
// in force.
class HttpHandlerTest : public CrossPromotionNetTest {
  protected:
    // A started module (region, login, points) whose requests are then cleared from the record.
    HttpHandler& Started() {
        CrossPromotionCore& core = StartModule();
        // EXPECT instead of ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(UntilStartedUp(core));
        loopback.ClearRecord();
        return *HttpHandler::Instance();
    }
};

TEST_F(HttpHandlerTest, EveryEndpointSendsItsRequestAndReadsItsAnswer) {
    HttpHandler& handler = Started();
    CrossPromotionCore& core = *CrossPromotionCore::Instance();
    // These fields fill the body of the redemption further down. The last one is left empty and
    // goes out as "--" for the address.
    core.UserInfo() = UserInfo{"Ann", "+4915112345678", "DE", "ann@example.test", ""};
    const std::string device = engine::SystemInfo::deviceUniqueIdentifier();
    const std::string app = engine::Application::identifier();
    // Redeeming goods 2 costs 60 points, so the 500 set here must read 440 at the end.
    server.Update([](FakeCrossPromotionServer::State& s) { s.points = 500; });

    struct Expected {
        const char* method;
        std::string endpoint;
        std::string query;
        std::string body;
    };
    // Rows are compared with the recorded requests by index, so they must stay in the order of the
    // calls below. A new call needs its row at the same position.
    const Expected expected[] = {
        {"GET", "areaInfo/appInfo", "", ""},
        {"POST", "user/login", "", "{\"phoneMac\":\"" + device + "\"}"},
        {"GET", "user/getInfo", "", ""},
        {"GET", "userBox", "gamePkgName=" + app, ""},
        {"POST", "userBox/level", "", ""},
        {"POST", "userBox/ad", "", "{\"gamePkgName\":\"" + app + "\"}"},
        {"GET", "goods", "pageNum=1&pageSize=3&language=zh-Hans", ""},
        {"POST", "goods", "",
         "{\"goodsId\":2,\"nation\":\"DE\",\"receiver\":\"Ann\",\"address\":\"--\","
         "\"telephone\":\"+4915112345678\",\"email\":\"ann@example.test\"}"},
        {"GET", "gameInfo/list", "style=SIDEBAR&uid=" + device, ""},
        {"GET", "gameIcon/view", "", ""},
        {"POST", "report/gameClick", "",
         "{\"gamePkgName\":\"com.maker.alpha\",\"uid\":\"" + device + "\"}"},
        {"POST", "report/giftGet", "", "{\"gamePkgName\":\"com.maker.alpha\"}"},
    };

    const auto region = Await(handler.GetReportDomain());
    ASSERT_TRUE(region);
    EXPECT_EQ(region->appInfoList.size(), 2u);
    EXPECT_EQ(region->appInfoList[1].pkgName, app);
    EXPECT_TRUE(Await(handler.Login()));
    const auto user = Await(handler.GetUserInfo());
    ASSERT_TRUE(user);
    // This is 2^53 + 1. Reading the number through a double would turn it into 9007199254740992.
    EXPECT_EQ(user->id, 9007199254740993);  // exact beyond 2^53
    EXPECT_EQ(user->integral, 500);
    const auto box = Await(handler.GetUserBoxInfo());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->nextBoxNeedGameTimes, 5);
    EXPECT_EQ(box->integrals, (std::vector<int>{10, 20, 30}));
    EXPECT_TRUE(Await(handler.ReportLevel()));
    EXPECT_TRUE(Await(handler.ReportWatchAdSuccess()));
    const auto goods = Await(handler.GetProductList("zh-Hans", 1, 3));
    ASSERT_TRUE(goods);
    ASSERT_EQ(goods->size(), 3u);
    EXPECT_EQ((*goods)[1].goodsName, "Goods 2");
    EXPECT_DOUBLE_EQ((*goods)[1].goodsPrice, 2.5);
    EXPECT_EQ((*goods)[1].integralPrice, 60);
    EXPECT_TRUE(Await(handler.RedeemProduct(2)));
    const auto games = Await(handler.GetCurrentDisplayAppList(CrossPromotionShowType::SIDEBAR));
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].gamePkgName, "com.maker.alpha");
    EXPECT_TRUE(games[0].recommendStatus);
    // The icon takes two requests: one for the picture's address and one for the picture itself,
    // which therefore has to be in place before the call.
    server.ServeImage("/res/icons/game.png", testsupport::TestImages::Png(6, 4, 1, 1, 1));
    const auto icon = Await(handler.GetGameIcon());
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 6);
    icon->Destroy();
    EXPECT_TRUE(Await(handler.ClickGame("com.maker.alpha")));
    EXPECT_TRUE(Await(handler.ClickGiftGet("com.maker.alpha")));

    std::vector<RecordedRequest> sent = loopback.requests();
    // Picture downloads are not in the table and would shift the indexes.
    std::erase_if(sent, [](const RecordedRequest& r) { return r.path.starts_with("/res/"); });
    ASSERT_EQ(sent.size(), std::size(expected));
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(expected[i].endpoint);
        EXPECT_EQ(sent[i].method, expected[i].method);
        EXPECT_EQ(sent[i].path, FakeCrossPromotionServer::Path(expected[i].endpoint));
        EXPECT_EQ(sent[i].query, expected[i].query);
        EXPECT_EQ(sent[i].body, expected[i].body);
        // Start-up has already logged in, so even the region and login requests carry the token
        // here.
        EXPECT_EQ(sent[i].Header("Authorization"), FakeCrossPromotionServer::kToken);
        // The content type goes with a body: the level report is a POST without one and has no
        // such header.
        EXPECT_EQ(sent[i].HasHeader("Content-Type"), !expected[i].body.empty());
    }
    const FakeCrossPromotionServer::State applied = server.state();
    // The fake's own counters show that the reports took effect there, beyond the success returned
    // to the caller.
    EXPECT_EQ(applied.levelReports, 1);
    EXPECT_EQ(applied.adReports, 1);
    EXPECT_EQ(applied.points, 440);
    EXPECT_EQ(applied.clicks, std::vector<std::string>{"com.maker.alpha"});
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info,
                            "[HttpHandler] 开始获取当前显示的app列表, 样式: SIDEBAR"));
    EXPECT_TRUE(log.hasLine(engine::LogLevel::Info,
                            "[CrossPromotion] 游戏点击上报, 上报包名: "
                            "com.maker.alpha, 上报uid: " +
                                device));
}

TEST_F(HttpHandlerTest, ReportsAreGatedUntilTheRegionAllowsThem) {
    // Must come before Started(), because the region is read during start-up and the reports
    // follow what was read then.
    server.Update([](FakeCrossPromotionServer::State& s) { s.areaStatus = 1; });
    HttpHandler& handler = Started();
    int levelEvents = 0;
    handler.OnReportLevelSuccess += [&] { ++levelEvents; };
    // A gated report ends with false without touching the network, and its success event stays
    // silent.
    EXPECT_FALSE(Await(handler.ReportLevel()));
    EXPECT_FALSE(Await(handler.ReportWatchAdSuccess()));
    EXPECT_FALSE(Await(handler.ClickGame("com.maker.alpha")));
    EXPECT_FALSE(Await(handler.ClickGiftGet("com.maker.alpha")));
    EXPECT_EQ(loopback.requestCount(), 0u);
    EXPECT_EQ(levelEvents, 0);
}

TEST_F(HttpHandlerTest, ASubscriberThatFailsDoesNotChangeTheAnswer) {
    HttpHandler& handler = Started();
    // The handler contains exceptions thrown by subscribers, so a faulty listener cannot turn a
    // delivered report into a failure.
    handler.OnReportLevelSuccess += [] { throw std::runtime_error("subscriber"); };
    handler.OnGetUserBoxInfoSuccess += [](UserBoxInfo) { throw std::runtime_error("subscriber"); };
    EXPECT_TRUE(Await(handler.ReportLevel()));
    EXPECT_TRUE(Await(handler.GetUserBoxInfo()).has_value());
}

TEST_F(HttpHandlerTest, EmptyAndFailedAnswersGiveEmptyResults) {
    HttpHandler& handler = Started();
    const std::string box = FakeCrossPromotionServer::Path("userBox");
    const std::string list = FakeCrossPromotionServer::Path("gameInfo/list");
    // Valid JSON with a null object gives no record, and the success event is not raised for it.
    loopback.Script("GET", box, ScriptedAnswer::Json("{\"object\":null}"));
    int boxEvents = 0;
    handler.OnGetUserBoxInfoSuccess += [&](UserBoxInfo) { ++boxEvents; };
    EXPECT_FALSE(Await(handler.GetUserBoxInfo()).has_value());
    EXPECT_EQ(boxEvents, 0);

    loopback.Script("GET", list, ScriptedAnswer::Json("{\"object\":[]}"));
    EXPECT_TRUE(Await(handler.GetCurrentDisplayAppList(CrossPromotionShowType::FLOAT)).empty());
    // One scripted answer is enough because 404 is not retried; a retry would get the fake's
    // normal list. The caller receives the same empty list as for an answer without games.
    loopback.Script("GET", list, ScriptedAnswer::Status(404, "Not Found"));
    EXPECT_TRUE(Await(handler.GetCurrentDisplayAppList(CrossPromotionShowType::BANNER)).empty());

    loopback.Script("GET", FakeCrossPromotionServer::Path("user/getInfo"),
                    ScriptedAnswer::Status(403, "Forbidden"));
    EXPECT_FALSE(Await(handler.GetUserInfo()).has_value());
    EXPECT_TRUE(
        log.hasLine(engine::LogLevel::Error, "Failed to get user info: 请求失败: 403 Forbidden"));

    // An empty 200 is a success without a payload: no record, but no error either.
    loopback.Script("GET", box, ScriptedAnswer::Json(""));
    EXPECT_FALSE(Await(handler.GetUserBoxInfo()).has_value());
}

TEST_F(HttpHandlerTest, AnAnswerThatIsNotJsonFailsTheOperation) {
    HttpHandler& handler = Started();
    loopback.Script("GET", FakeCrossPromotionServer::Path("user/getInfo"),
                    ScriptedAnswer::Text(200, "<html>maintenance</html>"));
    // Await would call Result() and throw right here, so the task is held and pumped by hand until
    // it can be checked.
    engine::Task<std::optional<UserData>> task = handler.GetUserInfo();
    testsupport::PumpWallClock(*runtime, [&] { return task.IsCompleted(); });
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), engine::JsonParseError);
}

TEST_F(HttpHandlerTest, ARedemptionTheServerAppliedIsNeverSentAgain) {
    HttpHandler& handler = Started();
    const std::string path = FakeCrossPromotionServer::Path("goods");
    // The server applies it, then the connection drops before any answer.
    loopback.Route("POST", path, [&](const RecordedRequest&) {
        // The fake starts with 100 points. One redemption leaves 70; a repeated request would
        // leave 40 and a count of 2.
        server.Update([](FakeCrossPromotionServer::State& s) {
            s.points -= 30;
            ++s.redemptions;
        });
        return ScriptedAnswer::Of(ScriptedAnswer::Kind::Close);
    });
    // False means only that no success was confirmed: here the server has already taken the
    // points.
    EXPECT_FALSE(Await(handler.RedeemProduct(1)));
    EXPECT_EQ(loopback.requestCount(path), 1u);
    EXPECT_EQ(server.state().redemptions, 1);
    EXPECT_EQ(server.state().points, 70);

    loopback.ClearRecord();
    // An ordinary request is repeated after a 500, so a count of 1 shows that the redemption is
    // kept from retrying after server errors as well as after dropped connections.
    loopback.Script("POST", path, ScriptedAnswer::Status(500, "Internal Server Error"));
    EXPECT_FALSE(Await(handler.RedeemProduct(1)));
    EXPECT_EQ(loopback.requestCount(path), 1u);
}

}  // namespace
}  // namespace cptest
