#pragma once
// The goods shop ("Game Store"): it resolves the player's country (the archive's, else the
// device's), loads the goods page by page (nine a page) as the player scrolls to the bottom,
// and makes one ProductItem per good. Enabling it always starts over at page 1; a page that
// was still on its way from before that reload is dropped when it lands.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cross_promotion/network/ProductInfo.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector2.h"

namespace engine {
class ScrollRect;
}

namespace CrossPromotion {

class NetProfit_ShopPanel : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.NetProfit_ShopPanel";
    static constexpr float kLoadMoreAt = 0.05f;  // vertical normalised position, near the bottom

    // Editor fields.
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::GameObject> shopRoot;
    engine::Handle<engine::GameObject> productItemTemplate;
    int pageSize = 9;
    bool useCultureCode = false;  // culture codes such as zh-CN instead of country codes such as CN

    // A country value as typed or stored ("th", "en_PH", "Thailand", "ไทย") as a two-letter
    // code; "US" when it cannot be read.
    static std::string NormalizeCountry(std::string_view value);
    // The language parameter of the goods requests for a country code.
    static std::string LanguageParameter(std::string_view country, bool useCultureCode);
    // The archive's country, else the device's, normalised (and stored back when it changed).
    static std::string ResolveCountry();

    int currentPage() const { return _currentPage; }
    bool isLoading() const { return _isLoading; }
    bool hasMore() const { return _hasMore; }
    const std::string& language() const { return _language; }
    const std::vector<ProductInfo>& loadedProducts() const { return _loadedProducts; }

    // Loads the next page unless one is loading or none is left.
    engine::Task<> LoadNextPage();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Task<> Reload();
    void OnScrollValueChanged(engine::Vector2 position);
    void MakeCells(const std::vector<ProductInfo>& page);

    int _currentPage = 1;
    bool _isLoading = false;
    bool _hasMore = true;
    std::string _language;
    std::vector<ProductInfo> _loadedProducts;
    int _reloadSeq = 0;
};

}  // namespace CrossPromotion
