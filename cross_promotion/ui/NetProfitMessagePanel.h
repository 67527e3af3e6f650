#pragma once
// The one popup of the points pages, in six modes: confirming a redemption, offering a rewarded
// advertisement for the current points box (with its watched-of-needed counter and the box's
// points), announcing that the box's advertisements are done, a rules text, a sold-out notice
// and the redemption result. Each Show opens a new popup; Configure may switch an open one.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cross_promotion/ui/UIItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace CrossPromotion {

// What a popup shows and does; a missing one means all defaults.
struct NetProfitMessageOptions {
    int rewardCoins = 0;  // shown only when above 0
    int adWatchedTimes = 0;
    int adNeedTimes = 0;
    std::function<void()> onConfirm;  // OK in BuyConfirm and RuleDescription
    std::function<void()> onWatchAd;  // after each watched advertisement in AdWatchConfirm
};

class NetProfitMessagePanel : public UI::UIItem {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.NetProfitMessagePanel";

    enum class ShowType : std::int32_t {
        BuyConfirm = 0,
        AdWatchConfirm = 1,
        AdRewardGet = 2,
        RuleDescription = 3,
        NonProductInfo = 4,
        BuyResult = 5,
    };

    using Options = NetProfitMessageOptions;

    // Editor fields.
    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Image> nonProductInfo;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::GameObject> rewardItem;
    engine::Handle<engine::GameObject> ruleDescription;
    engine::Handle<engine::GameObject> buyConfirmTxt;

    // Opens a new popup and configures it; none when the template gives no such popup.
    static NetProfitMessagePanel* Show(ShowType type, const Options& options = {});

    void Configure(ShowType type, const Options& options = {});
    void Switch(ShowType type, const Options& options = {}) { Configure(type, options); }
    void UpdateAdWatchTimes(int watchedTimes, int needTimes);
    // Into the first active text label under buyConfirmTxt.
    void SetBuyResultMessage(const std::string& message);
    void CloseUIItem() override;
    void ClosePanel() { CloseUIItem(); }

    ShowType currentType() const { return _currentType; }
    engine::Button* adWatchButton() const { return _adWatchButton.get(); }

    void Awake() override;
    void Start() override;

  private:
    void SetSections(bool buyConfirm, bool advertisement, bool rules, bool soldOut);
    void ShowConfirmText(bool confirm);
    void BindOk(std::function<void()> action);
    void RequestAdvertisement();

    engine::Handle<engine::Text> _rewardCoinCount;
    engine::Handle<engine::GameObject> _confirmText;
    engine::Handle<engine::Button> _adWatchButton;
    engine::Handle<engine::Text> _adWatchText;
    ShowType _currentType = ShowType::BuyConfirm;
    std::function<void()> _onConfirm;
    std::function<void()> _onWatchAd;
};

}  // namespace CrossPromotion
