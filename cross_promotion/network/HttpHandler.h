#pragma once
// The module's client of its server: one operation per endpoint under the API base path. Each
// builds the endpoint, query and JSON body, awaits the transport and reads the answer's
// "object" member into the module's records. Transport failures give empty results (false,
// none, an empty list) and never raise; an answer that is not JSON makes the operation fail
// with JsonParseError, which reaches the awaiting caller. Reports are gated: while the module
// may not report (CrossPromotionCore::CanReport, false until the region answer allows it)
// they send nothing and return false.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cross_promotion/core/CP_MonoSingleton.h"
#include "cross_promotion/network/AppHostAndInfo.h"
#include "cross_promotion/network/GameInfo.h"
#include "cross_promotion/network/ProductInfo.h"
#include "cross_promotion/network/UserBoxInfo.h"
#include "cross_promotion/network/UserData.h"
#include "cross_promotion/ui/CrossPromotionShowType.h"
#include "platform/async/Task.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/render/Texture2D.h"

namespace CrossPromotion::Network {

class HttpHandler : public Core::CP_MonoSingleton<HttpHandler> {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.Network.HttpHandler";

    engine::Event<> OnReportLevelSuccess;
    engine::Event<UserBoxInfo> OnGetUserBoxInfoSuccess;

    engine::Task<std::optional<AppHostAndInfo>> GetReportDomain();
    engine::Task<bool> Login();
    engine::Task<std::optional<UserData>> GetUserInfo();
    engine::Task<std::optional<UserBoxInfo>> GetUserBoxInfo();
    // A won level; the game does not wait for it.
    engine::Task<bool> ReportLevel();
    engine::Task<bool> ReportWatchAdSuccess();
    engine::Task<std::optional<std::vector<ProductInfo>>> GetProductList(std::string language,
                                                                         int pageNum, int pageSize);
    // Sent once, never retried: a redemption the server applied must not be applied again.
    engine::Task<bool> RedeemProduct(int goodsId);
    engine::Task<std::vector<GameInfo>> GetCurrentDisplayAppList(CrossPromotionShowType style);
    engine::Task<std::shared_ptr<engine::Texture2D>> GetGameIcon();
    engine::Task<bool> ClickGame(std::string gamePkgName);
    engine::Task<bool> ClickGiftGet(std::string gamePkgName);

    static std::string_view ShowTypeName(CrossPromotionShowType style);

    // Won-level reports the game asked for since the last reset, sent or not (for the game's
    // own tests, which run without the module's server).
    static int reportLevelCount();
    static void ResetForTests();

  private:
    static bool CanReport();
    static std::string Uid();
};

}  // namespace CrossPromotion::Network
