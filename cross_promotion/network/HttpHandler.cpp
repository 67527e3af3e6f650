/*
 * Turns the server's endpoints into awaitable calls. The reading methods send through the shared
 * transport, check IsSuccess, unwrap the answer's "object" member and copy its fields into plain
 * structs. A failed request comes back as an empty optional, false, null or an empty list, whereas
 * an answer that is not JSON throws. The report methods first ask CanReport, which stays false
 * until CrossPromotionCore has read the region, and send nothing while it is off. Login hands its
 * token to the transport for the requests that follow.
 */
#include "cross_promotion/network/HttpHandler.h"

#include <exception>
#include <utility>

#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/network/HttpManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Json.h"
#include "platform/engine/SystemInfo.h"

namespace CrossPromotion::Network {

namespace {

using engine::Json;
using engine::JsonNode;

// One counter for the whole process, shared by all handlers and returned by reference so that
// ReportLevel and ResetForTests can write it.
int& ReportCount() {
    static int count = 0;
    return count;
}

// Turns a missing transport into an exception, so the request methods can chain on the reference
// without a null test.
HttpManager& Transport() {
    HttpManager* manager = HttpManager::Instance();
    if (!manager) {
        throw std::runtime_error("[HttpHandler] the transport is gone (the engine shuts down)");
    }
    return *manager;
}

// The payload of an answer's envelope; JsonParseError when the answer is not JSON.
JsonNode Payload(const std::string& text) {
    return Json::Member(Json::Parse(text), "object");
}

AppInfo ReadAppInfo(const JsonNode& node) {
    AppInfo info;
    info.id = Json::GetInt(node, "id");
    info.appName = Json::GetString(node, "appName");
    info.appStatus = Json::GetBool(node, "appStatus");
    info.pkgName = Json::GetString(node, "pkgName");
    return info;
}

UserBoxInfo ReadUserBoxInfo(const JsonNode& node) {
    UserBoxInfo info;
    info.nextBoxNeedAdTimes = Json::GetInt(node, "nextBoxNeedAdTimes");
    info.nextBoxAdTimes = Json::GetInt(node, "nextBoxAdTimes");
    info.nextBoxNeedGameTimes = Json::GetInt(node, "nextBoxNeedGameTimes");
    info.nextBoxGameTimes = Json::GetInt(node, "nextBoxGameTimes");
    info.openBoxTimes = Json::GetInt(node, "openBoxTimes");
    info.isFinished = Json::GetBool(node, "isFinished");
    for (const JsonNode& points : Json::GetArray(node, "integrals")) {
        info.integrals.push_back(Json::AsInt(points));
    }
    return info;
}

ProductInfo ReadProductInfo(const JsonNode& node) {
    ProductInfo info;
    info.id = Json::GetInt(node, "id");
    info.goodsName = Json::GetString(node, "goodsName");
    info.goodsImg = Json::GetString(node, "goodsImg");
    info.goodsPrice = Json::GetDouble(node, "goodsPrice");
    info.integralPrice = Json::GetInt(node, "integralPrice");
    info.goodsStock = Json::GetInt(node, "goodsStock");
    return info;
}

GameInfo ReadGameInfo(const JsonNode& node) {
    GameInfo info;
    info.gameName = Json::GetString(node, "gameName");
    info.gameIcon = Json::GetString(node, "gameIcon");
    info.gamePkgName = Json::GetString(node, "gamePkgName");
    info.gameUrl = Json::GetString(node, "gameUrl");
    info.recommendStatus = Json::GetBool(node, "recommendStatus");
    return info;
}

}  // namespace

int HttpHandler::reportLevelCount() {
    return ReportCount();
}

void HttpHandler::ResetForTests() {
    ReportCount() = 0;
}

bool HttpHandler::CanReport() {
    // Asking must not make a module: without one, reports stay off as they start.
    const Core::CrossPromotionCore* core = Core::CrossPromotionCore::Existing();
    return core && core->CanReport();
}

std::string HttpHandler::Uid() {
    const Core::CrossPromotionCore* core = Core::CrossPromotionCore::Existing();
    // The fallback is the same device value that CrossPromotionCore stores in Awake, so a request
    // made before that still carries the same id.
    return core && !core->Uid().empty() ? core->Uid()
                                        : engine::SystemInfo::deviceUniqueIdentifier();
}

std::string_view HttpHandler::ShowTypeName(CrossPromotionShowType style) {
    switch (style) {
        case CrossPromotionShowType::FLOAT:
            return "FLOAT";
        case CrossPromotionShowType::SIDEBAR:
            return "SIDEBAR";
        case CrossPromotionShowType::BANNER:
            return "BANNER";
    }
    // Reached only by a value outside the enumeration, such as a cast integer, which is then sent
    // as FLOAT.
    return "FLOAT";
}

engine::Task<std::optional<AppHostAndInfo>> HttpHandler::GetReportDomain() {
    const NetworkResult<std::string> result = co_await Transport().GetAsync("areaInfo/appInfo");
    if (!result.IsSuccess) {
        co_return std::nullopt;
    }
    const JsonNode payload = Payload(result.Data);
    AppHostAndInfo info;
    info.apiHost = Json::GetString(payload, "apiHost");
    info.areaStatus = Json::GetInt(payload, "areaStatus");
    for (const JsonNode& app : Json::GetArray(payload, "appInfoList")) {
        info.appInfoList.push_back(ReadAppInfo(app));
    }
    co_return info;
}

engine::Task<bool> HttpHandler::Login() {
    JsonNode body = JsonNode::object();
    body["phoneMac"] = Uid();
    HttpManager& transport = Transport();
    const NetworkResult<std::string> result =
        co_await transport.PostAsync("user/login", std::move(body));
    if (!result.IsSuccess) {
        engine::Debug::LogError("Failed to login: " + result.ErrorMessage);
        co_return false;
    }
    // The payload of this answer is the token string itself, not an object with fields. The
    // manager is looked up again below because the earlier reference may be stale after the wait.
    const std::string token = Json::AsString(Payload(result.Data));
    if (HttpManager* live = HttpManager::Instance()) {
        live->SetUserToken(token);
    }
    co_return true;
}

engine::Task<std::optional<UserData>> HttpHandler::GetUserInfo() {
    const NetworkResult<std::string> result = co_await Transport().GetAsync("user/getInfo");
    if (!result.IsSuccess) {
        engine::Debug::LogError("Failed to get user info: " + result.ErrorMessage);
        co_return std::nullopt;
    }
    const JsonNode payload = Payload(result.Data);
    UserData data;
    data.id = Json::GetInt64(payload, "id");
    data.integral = Json::GetInt(payload, "integral");
    co_return data;
}

engine::Task<std::optional<UserBoxInfo>> HttpHandler::GetUserBoxInfo() {
    // The handler may be destroyed while the request is pending, so after the wait its event is
    // reached through this handle and not through the raw this pointer.
    const engine::Handle<HttpHandler> self(this);
    const NetworkResult<std::string> result =
        co_await Transport().GetAsync("userBox?gamePkgName=" + engine::Application::identifier());
    if (!result.IsSuccess) {
        engine::Debug::LogError("Failed to get user box info: " + result.ErrorMessage);
        co_return std::nullopt;
    }
    // Tested before parsing, because empty text is not valid JSON and would throw. An empty body
    // and a missing "object" both give no box info, just as a failed request does.
    if (result.Data.empty()) {
        co_return std::nullopt;
    }
    const JsonNode root = Json::Parse(result.Data);
    if (!Json::Has(root, "object")) {
        co_return std::nullopt;
    }
    UserBoxInfo info = ReadUserBoxInfo(Json::Member(root, "object"));
    if (HttpHandler* live = self.get()) {
        try {
            live->OnGetUserBoxInfoSuccess.Invoke(info);
        } catch (const std::exception&) {
            // A subscriber's failure does not change the answer.
        }
    }
    co_return info;
}

engine::Task<bool> HttpHandler::ReportLevel() {
    // Counted before the gate, so the total rises even when reporting is off: three calls with
    // CanReport false give a count of 3 and no request.
    ++ReportCount();
    if (!CanReport()) {
        co_return false;
    }
    const engine::Handle<HttpHandler> self(this);
    const NetworkResult<std::string> result = co_await Transport().PostAsync("userBox/level", {});
    engine::Debug::Log(std::string("[HttpHandler] 关卡上报") +
                       (result.IsSuccess ? "成功" : "失败"));
    // The event marks a successful report only; a failed or gated one raises nothing and returns
    // false.
    if (result.IsSuccess) {
        if (HttpHandler* live = self.get()) {
            try {
                live->OnReportLevelSuccess.Invoke();
            } catch (const std::exception&) {
                // A subscriber's failure does not change the answer.
            }
        }
    }
    co_return result.IsSuccess;
}

engine::Task<bool> HttpHandler::ReportWatchAdSuccess() {
    // The caller gets the same false for a report that is switched off and for one that failed.
    if (!CanReport()) {
        co_return false;
    }
    JsonNode body = JsonNode::object();
    body["gamePkgName"] = engine::Application::identifier();
    const NetworkResult<std::string> result =
        co_await Transport().PostAsync("userBox/ad", std::move(body));
    co_return result.IsSuccess;
}

// The language is taken by value because the coroutine may outlive the caller's string, and a
// reference could dangle. An empty optional means the request failed; an empty vector means the
// answer listed no products.
engine::Task<std::optional<std::vector<ProductInfo>>> HttpHandler::GetProductList(
    std::string language, int pageNum, int pageSize) {
    const NetworkResult<std::string> result = co_await Transport().GetAsync(
        fmt::format("goods?pageNum={}&pageSize={}&language={}", pageNum, pageSize, language));
    if (!result.IsSuccess) {
        engine::Debug::LogError("Failed to get product list: " + result.ErrorMessage);
        co_return std::nullopt;
    }
    const JsonNode payload = Payload(result.Data);
    std::vector<ProductInfo> products;
    for (const JsonNode& item : Json::GetArray(payload, "list")) {
        products.push_back(ReadProductInfo(item));
    }
    co_return products;
}

engine::Task<bool> HttpHandler::RedeemProduct(int goodsId) {
    const Core::CrossPromotionCore* core = Core::CrossPromotionCore::Existing();
    const UserInfo profile = core ? core->UserInfo() : UserInfo{};
    JsonNode body = JsonNode::object();
    body["goodsId"] = goodsId;
    body["nation"] = profile.nation;
    body["receiver"] = profile.name;
    // An empty address is sent as "--", so this field is never blank; the other profile fields go
    // out as they are.
    body["address"] = profile.address.empty() ? "--" : profile.address;
    body["telephone"] = profile.phone;
    body["email"] = profile.email;
    // Asks for a single send, unlike the other posts here: a repeat of an order that had already
    // reached the server could redeem the goods twice.
    const NetworkResult<std::string> result =
        co_await Transport().PostAsync("goods", std::move(body), {}, PostRetry::SendOnce);
    if (!result.IsSuccess) {
        co_return false;
    }
    // A delivered request is not yet a redeemed product: the server's own true or false in the
    // payload decides.
    co_return Json::AsBool(Payload(result.Data));
}

engine::Task<std::vector<GameInfo>> HttpHandler::GetCurrentDisplayAppList(
    CrossPromotionShowType style) {
    const std::string_view name = ShowTypeName(style);
    engine::Debug::Log("[HttpHandler] 开始获取当前显示的app列表, 样式: " + std::string(name));
    const NetworkResult<std::string> result =
        co_await Transport().GetAsync(fmt::format("gameInfo/list?style={}&uid={}", name, Uid()));
    // A failed request and a payload that is not an array both give an empty list, so callers
    // cannot tell an error from having no games to show.
    std::vector<GameInfo> games;
    if (!result.IsSuccess) {
        co_return games;
    }
    const JsonNode payload = Payload(result.Data);
    // Here the payload is itself the array, whereas the product list sits under "list".
    if (payload.is_array()) {
        for (const JsonNode& game : payload) {
            games.push_back(ReadGameInfo(game));
        }
    }
    co_return games;
}

engine::Task<std::shared_ptr<engine::Texture2D>> HttpHandler::GetGameIcon() {
    const NetworkResult<std::string> result = co_await Transport().GetAsync("gameIcon/view");
    if (!result.IsSuccess) {
        co_return nullptr;
    }
    const JsonNode root = Json::Parse(result.Data);
    if (!Json::Has(root, "object")) {
        co_return nullptr;
    }
    // Two requests are needed: the first answer holds only the image's path, and the second
    // downloads it. A failure of either gives a null texture.
    const std::string path = Json::AsString(Json::Member(root, "object"));
    const TextureResult icon = co_await Transport().DownloadImageAsync(path, true);
    co_return icon.IsSuccess ? icon.Data : nullptr;
}

engine::Task<bool> HttpHandler::ClickGame(std::string gamePkgName) {
    if (!CanReport()) {
        co_return false;
    }
    // Kept in a local so the log line names the id that was sent, even if the module goes away
    // during the wait.
    const std::string uid = Uid();
    JsonNode body = JsonNode::object();
    body["gamePkgName"] = gamePkgName;
    body["uid"] = uid;
    const NetworkResult<std::string> result =
        co_await Transport().PostAsync("report/gameClick", std::move(body));
    // Logged after the request whatever its outcome; only the return value tells whether it
    // succeeded.
    engine::Debug::Log("[CrossPromotion] 游戏点击上报, 上报包名: " + gamePkgName +
                       ", 上报uid: " + uid);
    co_return result.IsSuccess;
}

engine::Task<bool> HttpHandler::ClickGiftGet(std::string gamePkgName) {
    if (!CanReport()) {
        co_return false;
    }
    // Logged before sending, unlike in ClickGame, so the line shows an attempt and not a finished
    // request.
    engine::Debug::Log("[CrossPromotion] 领取礼包上报url, 上报包名: " + gamePkgName);
    JsonNode body = JsonNode::object();
    body["gamePkgName"] = gamePkgName;
    const NetworkResult<std::string> result =
        co_await Transport().PostAsync("report/giftGet", std::move(body));
    co_return result.IsSuccess;
}

}  // namespace CrossPromotion::Network
