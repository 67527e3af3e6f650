/*
 * Drives one shop cell from binding to redemption. Bind stores the good, fills the labels, starts
 * the picture download and wires the button to OnBuy, which checks stock, points and profile in
 * that order before it opens the confirmation; confirming starts Redeem. Both coroutines are
 * static and hold only a handle to the cell, so they resolve it again after a wait before touching
 * it.
 */
#include "cross_promotion/ui/ProductItem.h"

#include <utility>

#include "cross_promotion/core/AdBridge.h"
#include "cross_promotion/core/CrossPromotionCore.h"
#include "cross_promotion/network/HttpHandler.h"
#include "cross_promotion/network/HttpManager.h"
#include "cross_promotion/ui/HeaderController.h"
#include "cross_promotion/ui/NetProfitMessagePanel.h"
#include "cross_promotion/ui/PanelLayoutController.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Format.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace CrossPromotion::UI {

namespace {

using ShowType = NetProfitMessagePanel::ShowType;

// Tests only for empty strings; the format of the fields is not checked.
bool ProfileComplete(const ::UserInfo& profile) {
    return !profile.name.empty() && !profile.phone.empty() && !profile.nation.empty() &&
           !profile.email.empty();
}

}  // namespace

std::string ProductItem::PriceText(const ProductInfo& product) {
    // A positive points price hides the money price: 500 points give "500" whatever goodsPrice
    // holds. At 0 or below the money price is used.
    if (product.integralPrice > 0) {
        return std::to_string(product.integralPrice);
    }
    if (auto text = engine::Format::Dollars(engine::Format::Shortest(product.goodsPrice))) {
        return *text;
    }
    // Reached when the shortest form yields no text; the price is then tried with two fixed
    // decimals, and "$0" is the last resort.
    return engine::Format::Dollars(engine::Format::Fixed(product.goodsPrice, 2)).value_or("$0");
}

void ProductItem::Awake() {
    if (!buyButton) {
        buyButton = GetComponent<engine::Button>();
    }
    _panelLayoutController = PanelLayoutController::Near(gameObject());
}

void ProductItem::OnDestroy() {
    _picture.Release(image.get());
}

void ProductItem::Bind(ProductInfo data, std::function<void()> onHeightChanged) {
    _data = std::move(data);
    _onHeightChanged = std::move(onHeightChanged);
    if (engine::Text* title = titleText.get()) {
        title->setText(_data->goodsName);
    }
    if (engine::Text* price = priceText.get()) {
        price->setText(PriceText(*_data));
    }
    if (!_data->goodsImg.empty()) {
        // Each started download gets a higher number, which outdates the ones before it. If a
        // second Bind starts download 2 while download 1 is still running, result 1 no longer
        // matches _loadSeq and is destroyed, even when it arrives last.
        LoadPicture(this, _data->goodsImg, ++_loadSeq).Forget();
    }
    if (engine::Button* buy = buyButton.get()) {
        // Bind may run again on the same cell; without this, one tap would then call OnBuy twice.
        buy->onClick().RemoveAllListeners();
        buy->onClick().AddListener(engine::Delegate<void()>::Bind(this, &ProductItem::OnBuy));
    }
}

// Not bound to the cell: a download that ends after the cell is gone still frees its texture.
engine::Task<> ProductItem::LoadPicture(engine::Handle<ProductItem> cell, std::string path,
                                        int seq) {
    Network::HttpManager* transport = Network::HttpManager::Instance();
    if (!transport) {
        co_return;
    }
    Network::TextureResult result = co_await transport->DownloadImageAsync(path, true);
    if (!result.IsSuccess || !result.Data) {
        co_return;  // the placeholder stays
    }
    ProductItem* live = cell.get();
    // Nothing displays the texture yet at this point, so a result that is not passed on to
    // ShowPicture has to be destroyed here.
    if (!live || live->gameObject().isDestroyRequested() || live->_loadSeq != seq) {
        result.Data->Destroy();
        co_return;
    }
    live->ShowPicture(std::move(result.Data));
}

void ProductItem::ShowPicture(std::shared_ptr<engine::Texture2D> texture) {
    engine::Image* picture = image.get();
    if (!picture) {
        texture->Destroy();
        return;
    }
    // The aspect setting and the height callback follow only when Show reports success.
    if (!_picture.Show(*picture, std::move(texture))) {
        return;
    }
    picture->setPreserveAspect(true);
    if (_onHeightChanged) {
        _onHeightChanged();
    }
}

void ProductItem::OnBuy() {
    if (!_data) {
        return;
    }
    if (_data->goodsStock <= 0) {
        NetProfitMessagePanel::Show(ShowType::NonProductInfo);
        return;
    }
    Core::CrossPromotionCore* core = Core::CrossPromotionCore::Instance();
    // A missing core or missing user data counts as 0 points. For a good priced at 500, 499 points
    // stop at the check below and 500 pass; a good without a points price skips that check.
    const int points = core && core->UserData() ? core->UserData()->integral : 0;
    if (_data->integralPrice > 0 && points < _data->integralPrice) {
        HeaderController* header = HeaderController::Near(gameObject());
        // The nudge needs both a header and a layout controller, but the tap ends here either way.
        if (header && _panelLayoutController) {
            header->NudgeIntegral();
        }
        return;
    }
    // A missing core is handled like an incomplete profile, so the code below this block can rely
    // on both.
    if (!core || !ProfileComplete(core->UserInfo())) {
        if (!_panelLayoutController) {
            // The lookup in Awake may have found nothing, so it is tried once more when the layout
            // is needed.
            _panelLayoutController = PanelLayoutController::Near(gameObject());
        }
        if (PanelLayoutController* layouts = _panelLayoutController.get()) {
            layouts->ShowInfoLayout();
        }
        return;
    }
    // The callback needs the handle of a panel that Show has yet to return. Both sides therefore
    // share this slot: it is created empty, captured by the callback and filled in after Show
    // returns.
    auto confirm = std::make_shared<engine::Handle<NetProfitMessagePanel>>();
    NetProfitMessagePanel::Options options;
    const engine::Handle<ProductItem> self(this);
    // Copied now, because the cell may be bound to another good or destroyed before the player
    // confirms; the redemption must still be for the good that was tapped.
    const int goodsId = _data->id;
    const bool first = _isFirstProduct;
    options.onConfirm = [self, goodsId, first, confirm] {
        // One tap, one redemption: the OK locks before the request is sent.
        if (NetProfitMessagePanel* shown = confirm->get()) {
            if (engine::Button* ok = shown->okButton.get()) {
                if (!ok->interactable()) {
                    return;
                }
                ok->setInteractable(false);
            }
        }
        Redeem(self, goodsId, first, confirm).Forget();
    };
    *confirm = NetProfitMessagePanel::Show(ShowType::BuyConfirm, options);
}

// Not bound to the cell: once sent, a redemption is reported and granted even when the shop
// reloaded its cells meanwhile.
engine::Task<> ProductItem::Redeem(engine::Handle<ProductItem> cell, int goodsId, bool firstProduct,
                                   std::shared_ptr<engine::Handle<NetProfitMessagePanel>> confirm) {
    if (ProductItem* live = cell.get(); live && live->buyButton) {
        live->buyButton->setInteractable(false);
    }
    bool redeemed = false;
    // Without a server handler the flag stays false, and the player sees the failure message.
    if (Network::HttpHandler* server = Network::HttpHandler::Instance()) {
        redeemed = co_await server->RedeemProduct(goodsId);
    }
    // Resolved afresh, since the cell may have gone during the wait and the earlier pointer would
    // dangle.
    if (ProductItem* live = cell.get(); live && live->buyButton) {
        live->buyButton->setInteractable(true);
    }
    if (NetProfitMessagePanel* result = NetProfitMessagePanel::Show(ShowType::BuyResult)) {
        result->SetBuyResultMessage(std::string(redeemed ? kRedeemed : kRedeemFailed));
    }
    // Granted before the user data is read again, so a slow or failed read cannot hold the grant
    // back. The flag is the one copied at the tap, not the cell's present one.
    if (redeemed && firstProduct) {
        AdBridge::AddDiamonds(kFirstProductDiamonds);
    }
    std::optional<::UserData> user;
    // Runs after a failed redemption as well, so the points are refreshed in both cases.
    if (Network::HttpHandler* server = Network::HttpHandler::Instance()) {
        user = co_await server->GetUserInfo();
    }
    // A failed read keeps the points the module had, so the header keeps following them.
    if (user) {
        if (Core::CrossPromotionCore* core = Core::CrossPromotionCore::Instance()) {
            core->SetUserData(std::move(user));
        }
    }
    // Closed last, so the confirmation with its locked OK stays until the refresh is over, unless
    // it has gone before then.
    if (NetProfitMessagePanel* shown = confirm->get()) {
        shown->CloseUIItem();
    }
}

}  // namespace CrossPromotion::UI
