#pragma once
// One good of the points shop: name, picture and price, and its redemption. A sold-out good
// shows a notice, too few points shake the points label, an incomplete delivery profile sends
// the player to the profile layout, and otherwise a confirmation leads to the redemption and
// its result. The confirmation's OK locks at the first tap: one tap, one redemption, one grant.
// Redeeming a page's first good also grants the host 1000 diamonds.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cross_promotion/network/ProductInfo.h"
#include "cross_promotion/ui/DownloadedPicture.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
class Texture2D;
}  // namespace engine

namespace CrossPromotion {
class NetProfitMessagePanel;
}

namespace CrossPromotion::UI {

class PanelLayoutController;

class ProductItem : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.UI.ProductItem";
    static constexpr int kFirstProductDiamonds = 1000;
    static constexpr std::string_view kRedeemed = "Successful redemption";
    static constexpr std::string_view kRedeemFailed = "Redemption failed, please try again later";

    // Editor fields.
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::Button> buyButton;  // default: the cell's own button

    void Bind(ProductInfo data, std::function<void()> onHeightChanged);
    void SetIsFirstProduct(bool first) { _isFirstProduct = first; }

    const std::optional<ProductInfo>& data() const { return _data; }
    bool isFirstProduct() const { return _isFirstProduct; }
    const std::shared_ptr<engine::Texture2D>& runtimeTexture() const { return _picture.texture(); }
    const std::shared_ptr<engine::Sprite>& runtimeSprite() const { return _picture.sprite(); }

    // "{points}" for a points price, else "$" and the money price with up to two decimals.
    static std::string PriceText(const ProductInfo& product);

    void Awake() override;
    void OnDestroy() override;

  private:
    static engine::Task<> LoadPicture(engine::Handle<ProductItem> cell, std::string path, int seq);
    static engine::Task<> Redeem(engine::Handle<ProductItem> cell, int goodsId, bool firstProduct,
                                 std::shared_ptr<engine::Handle<NetProfitMessagePanel>> confirm);
    void OnBuy();
    void ShowPicture(std::shared_ptr<engine::Texture2D> texture);

    std::optional<ProductInfo> _data;
    std::function<void()> _onHeightChanged;
    DownloadedPicture _picture;
    bool _isFirstProduct = false;
    engine::Handle<PanelLayoutController> _panelLayoutController;
    int _loadSeq = 0;
};

}  // namespace CrossPromotion::UI
