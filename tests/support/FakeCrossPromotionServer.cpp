/*
 * Registers one handler per endpoint on a LoopbackServer, and each handler reads or changes the
 * single State under mutex_. The handlers run on the server's threads while a test calls state()
 * and Update() from its own, so the State is reached only with the lock held. Account endpoints
 * first compare the Authorization header with the token that user/login hands out; the region,
 * game list, icon and report endpoints skip that check. Most answers go through Answer(), which
 * wraps a value in the code/msg/object envelope. A refused redemption is also a normal 200 answer,
 * with false as its object.
 */
#include "tests/support/FakeCrossPromotionServer.h"

#include <nlohmann/json.hpp>

#include <string>

namespace testsupport {

namespace {

using Json = nlohmann::ordered_json;

// The value becomes "object" whatever its JSON type: a token string, true or false, a list, or
// null for the plain acknowledgements.
ScriptedAnswer Answer(const Json& object) {
    Json envelope = Json::object();
    envelope["code"] = 200;
    envelope["msg"] = "success";
    envelope["object"] = object;
    return ScriptedAnswer::Json(envelope.dump());
}

// The query value of a key, as sent (no unescaping: the client sends local values as they are).
std::string QueryValue(const std::string& query, const std::string& key) {
    // Walks the items between '&' signs. For "pageNum=2&pageSize=10" and key "pageSize", the first
    // item fails the prefix test, start moves to 10, and "10" is returned. The last item sets end
    // to the query's size, so start passes it and the loop ends. An absent key gives an empty
    // string.
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string item = query.substr(start, end - start);
        if (item.rfind(key + "=", 0) == 0) {
            return item.substr(key.size() + 1);
        }
        start = end + 1;
    }
    return {};
}

}  // namespace

// With the default 100 points the five goods cover each redemption case: 1 to 3 cost 30, 60 and 90
// and can be bought, 4 costs 120 and is too dear, and 5 has no stock.
FakeCrossPromotionServer::FakeCrossPromotionServer(LoopbackServer& server,
                                                   std::string appIdentifier)
    : server_(server) {
    state_.appIdentifier = std::move(appIdentifier);
    for (int i = 1; i <= 5; ++i) {
        state_.goods.push_back(Goods{i, "Goods " + std::to_string(i),
                                     "goods/" + std::to_string(i) + ".png",
                                     std::to_string(i) + ".5", 30 * i, i == 5 ? 0 : 10});
    }
    // Both prefixes get handlers over the same State, so a click or level report counts alike
    // whichever host the client used.
    AddRoutes("");
    AddRoutes(kReportPrefix);
}

// Stop() joins the server's thread, so no handler can still be using mutex_ or state_ when the
// members are destroyed after this body.
FakeCrossPromotionServer::~FakeCrossPromotionServer() {
    server_.Stop();
}

// Must build the same string as the path lambda in AddRoutes: scripts and routes are matched on
// the exact path, so a difference would leave a script unused.
std::string FakeCrossPromotionServer::Path(const std::string& endpoint, bool reportHost) {
    return std::string(reportHost ? kReportPrefix : "") + kEntryPath + endpoint;
}

// Returns a copy, so the caller can examine it without the lock while requests go on changing the
// original.
FakeCrossPromotionServer::State FakeCrossPromotionServer::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

// The change runs with mutex_ held, so handlers see all of it or none of it. It must not call
// state() or Update() on this object, which would lock the same mutex again.
void FakeCrossPromotionServer::Update(const std::function<void(State&)>& change) {
    std::lock_guard lock(mutex_);
    change(state_);
}

// Takes mutex_ itself. Handlers therefore call it before their own lock_guard; calling it under
// that lock would deadlock. The header must equal the token exactly, with no scheme word in front.
bool FakeCrossPromotionServer::Authorized(const RecordedRequest& request) const {
    std::lock_guard lock(mutex_);
    return request.Header("Authorization") == state_.token;
}

// The path is used as given, without the entry path or report prefix. The handler owns copies of
// the bytes and type and does not touch the State.
void FakeCrossPromotionServer::ServeImage(const std::string& path, std::vector<std::uint8_t> bytes,
                                          std::string contentType) {
    const std::string body(bytes.begin(), bytes.end());
    server_.Route("GET", path, [body, contentType](const RecordedRequest&) {
        return ScriptedAnswer::Bytes(body, contentType);
    });
}

void FakeCrossPromotionServer::AddRoutes(const std::string& prefix) {
    const auto path = [prefix](const std::string& endpoint) {
        return prefix + kEntryPath + endpoint;
    };
    const auto unauthorized = [] { return ScriptedAnswer::Status(401, "Unauthorized"); };

    server_.Route("GET", path("areaInfo/appInfo"), [this](const RecordedRequest&) {
        std::lock_guard lock(mutex_);
        Json object = Json::object();
        object["apiHost"] = state_.apiHost;
        object["areaStatus"] = state_.areaStatus;
        Json apps = Json::array();
        apps.push_back(
            {{"id", 1}, {"appName", "Other"}, {"appStatus", true}, {"pkgName", "com.maker.other"}});
        // The other app is listed in either case, so turning listOwnApp off gives a list that
        // lacks this app rather than an empty one.
        if (state_.listOwnApp) {
            apps.push_back({{"id", 2},
                            {"appName", "Sand Truck"},
                            {"appStatus", state_.ownAppStatus},
                            {"pkgName", state_.appIdentifier}});
        }
        object["appInfoList"] = apps;
        return Answer(object);
    });
    server_.Route("POST", path("user/login"), [this](const RecordedRequest& request) {
        // With exceptions turned off, unreadable text parses to a discarded value that is not an
        // object, so it ends in the same 400 as a body without phoneMac.
        const Json body = Json::parse(request.body, nullptr, false);
        std::lock_guard lock(mutex_);
        if (!body.is_object() || !body.contains("phoneMac")) {
            return ScriptedAnswer::Status(400, "Bad Request");
        }
        return Answer(state_.token);
    });
    server_.Route("GET", path("user/getInfo"), [this, unauthorized](const RecordedRequest& r) {
        if (!Authorized(r)) {
            return unauthorized();
        }
        std::lock_guard lock(mutex_);
        return Answer(Json{{"id", state_.userId}, {"integral", state_.points}});
    });
    server_.Route("GET", path("userBox"), [this, unauthorized](const RecordedRequest& r) {
        if (!Authorized(r)) {
            return unauthorized();
        }
        std::lock_guard lock(mutex_);
        return Answer(Json{{"nextBoxNeedAdTimes", state_.nextBoxNeedAdTimes},
                           {"nextBoxAdTimes", state_.nextBoxAdTimes},
                           {"nextBoxNeedGameTimes", state_.nextBoxNeedGameTimes},
                           {"nextBoxGameTimes", state_.nextBoxGameTimes},
                           {"openBoxTimes", state_.openBoxTimes},
                           {"isFinished", state_.isFinished},
                           {"integrals", state_.integrals}});
    });
    server_.Route("POST", path("userBox/level"), [this, unauthorized](const RecordedRequest& r) {
        if (!Authorized(r)) {
            return unauthorized();
        }
        std::lock_guard lock(mutex_);
        // levelReports counts what arrived, while nextBoxGameTimes is the progress the client
        // reads back from userBox. Nothing here compares it with nextBoxNeedGameTimes;
        // openBoxTimes and isFinished change only through Update().
        ++state_.levelReports;
        ++state_.nextBoxGameTimes;
        return Answer(nullptr);
    });
    server_.Route("POST", path("userBox/ad"), [this, unauthorized](const RecordedRequest& r) {
        if (!Authorized(r)) {
            return unauthorized();
        }
        std::lock_guard lock(mutex_);
        ++state_.adReports;
        ++state_.nextBoxAdTimes;
        return Answer(nullptr);
    });
    server_.Route("GET", path("goods"), [this, unauthorized](const RecordedRequest& r) {
        if (!Authorized(r)) {
            return unauthorized();
        }
        // atoi turns a missing value into 0: without pageNum the first page is served, and without
        // pageSize the list is empty.
        const int pageNum = std::atoi(QueryValue(r.query, "pageNum").c_str());
        const int pageSize = std::atoi(QueryValue(r.query, "pageSize").c_str());
        std::lock_guard lock(mutex_);
        std::string list = "[";
        // Pages count from 1. With five goods, pageNum=2 and pageSize=2 give first = 2, so goods 3
        // and 4 are listed; page 4 starts at 6 and gives an empty list. The total stays 5 on each
        // page.
        const std::size_t first = static_cast<std::size_t>(std::max(pageNum - 1, 0) * pageSize);
        for (std::size_t i = first;
             i < state_.goods.size() && i < first + static_cast<std::size_t>(pageSize); ++i) {
            const Goods& goods = state_.goods[i];
            Json item = Json::object();
            item["id"] = goods.id;
            item["goodsName"] = goods.goodsName;
            item["goodsImg"] = goods.goodsImg;
            item["goodsPrice"] = 0;
            item["integralPrice"] = goods.integralPrice;
            item["goodsStock"] = goods.goodsStock;
            std::string text = item.dump();
            // The price as the server writes it: a decimal number, digit for digit.
            const std::string placeholder = "\"goodsPrice\":0";
            // Passing the price through a JSON double could change its digits, "1.50" becoming
            // 1.5, so it is spliced into the dumped text. That is also why the whole answer is
            // joined as text instead of going through Answer().
            text.replace(text.find(placeholder), placeholder.size(),
                         "\"goodsPrice\":" + goods.goodsPrice);
            list += (i == first ? "" : ",") + text;
        }
        list += "]";
        return ScriptedAnswer::Json(
            "{\"code\":200,\"object\":{\"total\":" + std::to_string(state_.goods.size()) +
            ",\"list\":" + list + "}}");
    });
    server_.Route("POST", path("goods"), [this, unauthorized](const RecordedRequest& r) {
        if (!Authorized(r)) {
            return unauthorized();
        }
        const Json body = Json::parse(r.body, nullptr, false);
        std::lock_guard lock(mutex_);
        if (!body.is_object() || !body.contains("goodsId")) {
            return ScriptedAnswer::Status(400, "Bad Request");
        }
        for (Goods& goods : state_.goods) {
            if (goods.id == body["goodsId"].get<int>()) {
                // Both conditions are checked before anything changes, so a refusal leaves stock
                // and points alone. From 100 points, goods 3 at 90 leaves 10 points and a stock of
                // 9; goods 1 at 30 is then refused.
                if (goods.goodsStock <= 0 || state_.points < goods.integralPrice) {
                    return Answer(false);
                }
                --goods.goodsStock;
                state_.points -= goods.integralPrice;
                ++state_.redemptions;
                return Answer(true);
            }
        }
        return Answer(false);
    });
    server_.Route("GET", path("gameInfo/list"), [this](const RecordedRequest& r) {
        std::lock_guard lock(mutex_);
        Json games = Json::array();
        for (const std::string& pkg : state_.games) {
            // The name is what follows the last dot, "com.maker.alpha" giving "alpha"; without a
            // dot rfind gives npos, which plus 1 wraps to 0 and keeps the whole string. The first
            // game is the recommended one.
            games.push_back({{"gameName", pkg.substr(pkg.rfind('.') + 1)},
                             {"gameIcon", "icons/" + pkg + ".png"},
                             {"gamePkgName", pkg},
                             {"gameUrl", "https://games.example.test/" + pkg},
                             {"recommendStatus", pkg == state_.games.front()}});
        }
        (void)r;
        return Answer(games);
    });
    server_.Route("GET", path("gameIcon/view"), [this](const RecordedRequest&) {
        std::lock_guard lock(mutex_);
        return Answer(state_.gameIcon);
    });
    server_.Route("POST", path("report/gameClick"), [this](const RecordedRequest& r) {
        const Json body = Json::parse(r.body, nullptr, false);
        std::lock_guard lock(mutex_);
        // A body that is not an object, or lacks the name, is recorded as an empty string, so the
        // list still grows by one for that request.
        state_.clicks.push_back(body.is_object() ? body.value("gamePkgName", "") : "");
        return Answer(nullptr);
    });
    server_.Route("POST", path("report/giftGet"), [this](const RecordedRequest& r) {
        const Json body = Json::parse(r.body, nullptr, false);
        std::lock_guard lock(mutex_);
        state_.gifts.push_back(body.is_object() ? body.value("gamePkgName", "") : "");
        return Answer(nullptr);
    });
}

}  // namespace testsupport
