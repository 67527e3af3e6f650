/*
 * Describes the module's components and assets to the engine's type registry, each under its
 * kTypeName with its editor fields. RegisterCrossPromotionUITypes is the way in: it fetches the
 * registry once and passes it to one helper for each group of types. Two templates stack the
 * shared fields, Panel adding panelName and ListPanel adding the fields of BaseShowPanel on top of
 * that, so a concrete panel lists only its own. A new field in a shared base therefore belongs in
 * the matching template, while a field of a single panel belongs at that panel's registration.
 */
#include "cross_promotion/ui/UITypes.h"

#include <array>
#include <string>

#include "cross_promotion/ui/BannerListAppPanel.h"
#include "cross_promotion/ui/CountryTable.h"
#include "cross_promotion/ui/GameItem.h"
#include "cross_promotion/ui/GetRewardPanel.h"
#include "cross_promotion/ui/HeaderController.h"
#include "cross_promotion/ui/IconEntry.h"
#include "cross_promotion/ui/ListAppHorizontalPanel.h"
#include "cross_promotion/ui/ListAppPanel.h"
#include "cross_promotion/ui/MasonryLayoutGroup.h"
#include "cross_promotion/ui/NetProfitMessagePanel.h"
#include "cross_promotion/ui/NetProfit_MainProgress.h"
#include "cross_promotion/ui/NetProfit_ProfilePanel.h"
#include "cross_promotion/ui/NetProfit_ShopPanel.h"
#include "cross_promotion/ui/NetProfit_UserBox.h"
#include "cross_promotion/ui/PanelLayoutController.h"
#include "cross_promotion/ui/ProductItem.h"
#include "cross_promotion/ui/RewardConfig.h"
#include "cross_promotion/ui/RewardItem.h"
#include "cross_promotion/ui/SlideListAppHorizontalPanel.h"
#include "cross_promotion/ui/SlideListAppPanel.h"
#include "cross_promotion/ui/UIFieldCodecs.h"
#include "cross_promotion/ui/UIManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/MemberOf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

// These are the names a scene document may use for a show type, so changing one here also changes
// what documents have to write.
constexpr std::array<std::string_view, 3> kShowTypeNames = {"FLOAT", "SIDEBAR", "BANNER"};

// Every panel carries the name of the template it is.
template <class T>
engine::TypeRegistry::Builder<T> Panel(engine::TypeRegistry& registry) {
    // The registry gets a string of its own because kTypeName is a string_view.
    auto builder = registry.Component<T>(std::string(T::kTypeName));
    // When T inherits panelName, &T::panelName is a pointer to a member of the base class.
    // Assigning it to this variable converts it to a pointer to a member of T, the type that the
    // builder registers.
    UIPanelName T::*panelName = &T::panelName;
    builder.Field("panelName", panelName);
    // The builder is returned so that the caller can chain the panel's own fields onto the same
    // registration.
    return builder;
}

// Every list panel carries the fields of the base.
template <class T>
engine::TypeRegistry::Builder<T> ListPanel(engine::TypeRegistry& registry) {
    using CrossPromotion::UI::BaseShowPanel;
    // Going through Panel first gives every list panel its panelName as well.
    auto builder = Panel<T>(registry);
    // These members are declared in BaseShowPanel, so MemberOf<T> is needed to present them as
    // members of the panel being registered. Together with panelName they make seven fields, to
    // which a panel such as SlideListAppPanel adds two buttons for a total of nine.
    builder.Field("appGenerateRoot", engine::ui::MemberOf<T>(&BaseShowPanel::appGenerateRoot))
        .Field("appGameItemTemplate", engine::ui::MemberOf<T>(&BaseShowPanel::appGameItemTemplate))
        .Field("refreshButton", engine::ui::MemberOf<T>(&BaseShowPanel::refreshButton))
        .Field("enableDebugLog", engine::ui::MemberOf<T>(&BaseShowPanel::enableDebugLog))
        .Field("showTimerInUI", engine::ui::MemberOf<T>(&BaseShowPanel::showTimerInUI))
        .Field("timerDisplayText", engine::ui::MemberOf<T>(&BaseShowPanel::timerDisplayText));
    return builder;
}

// The game lists, their cells and the entry icons.
void RegisterListTypes(engine::TypeRegistry& registry) {
    using namespace CrossPromotion::UI;
    // The upright list has a shop button besides its close button, like the slide list below.
    ListPanel<ListAppPanel>(registry)
        .Field("closeButton", &ListAppPanel::closeButton)
        .Field("mainLayoutGotoShopButton", &ListAppPanel::mainLayoutGotoShopButton);
    ListPanel<SlideListAppPanel>(registry)
        .Field("closeButton", &SlideListAppPanel::closeButton)
        .Field("mainLayoutGotoShopButton", &SlideListAppPanel::mainLayoutGotoShopButton);
    // The horizontal panels register a close button only, as they have no button that leads to the
    // shop.
    ListPanel<ListAppHorizontalPanel>(registry).Field("closeButton",
                                                      &ListAppHorizontalPanel::closeButton);
    // The cell scale is a compile-time constant of the class and not a field, so a scene cannot
    // change it.
    ListPanel<SlideListAppHorizontalPanel>(registry).Field(
        "closeButton", &SlideListAppHorizontalPanel::closeButton);
    // Adds nothing of its own: the seven shared fields are all that a scene can set on it.
    ListPanel<BannerListAppPanel>(registry);
    // A cell is a plain component and not a panel, so it is registered directly and carries no
    // panelName.
    registry.Component<GameItem>(std::string(GameItem::kTypeName))
        .Field("gameIcon", &GameItem::gameIcon)
        .Field("gameName", &GameItem::gameName)
        .Field("gamePlayButton", &GameItem::gamePlayButton)
        .Field("giftIcon", &GameItem::giftIcon)
        .Field("iconMainButton", &GameItem::iconMainButton)
        .Field("needPromotionIcon", &GameItem::needPromotionIcon)
        .Field("alreadyPromotionIcon", &GameItem::alreadyPromotionIcon);
    // This field is an enumeration of the module; the codec for it comes from UIFieldCodecs.h,
    // which has to stay included here.
    registry.Component<IconEntry>(std::string(IconEntry::kTypeName))
        .Field("iconEntryType", &IconEntry::iconEntryType);
    // This type keeps its registration in its own class and is not handed the registry, so its
    // fields are to be looked up there.
    MasonryLayoutGroup::RegisterType();
}

// The goods shop.
void RegisterShopTypes(engine::TypeRegistry& registry) {
    using namespace CrossPromotion;
    // The shop panel is declared in CrossPromotion itself while its cell is in CrossPromotion::UI,
    // hence the prefix on ProductItem only. It is registered as a plain component without
    // panelName, because it is a page and is not opened by UIManager under a panel name.
    registry.Component<NetProfit_ShopPanel>(std::string(NetProfit_ShopPanel::kTypeName))
        .Field("scrollRect", &NetProfit_ShopPanel::scrollRect)
        .Field("shopRoot", &NetProfit_ShopPanel::shopRoot)
        .Field("productItemTemplate", &NetProfit_ShopPanel::productItemTemplate)
        .Field("pageSize", &NetProfit_ShopPanel::pageSize)
        .Field("useCultureCode", &NetProfit_ShopPanel::useCultureCode);
    registry.Component<UI::ProductItem>(std::string(UI::ProductItem::kTypeName))
        .Field("image", &UI::ProductItem::image)
        .Field("titleText", &UI::ProductItem::titleText)
        .Field("priceText", &UI::ProductItem::priceText)
        .Field("buyButton", &UI::ProductItem::buyButton);
}

void RegisterRewardTypes(engine::TypeRegistry& registry) {
    using namespace CrossPromotion::UI;
    // Registered as an asset and not as a component: it is data that GetRewardPanel refers to
    // through its rewardConfig field.
    registry.Asset<RewardConfig>(std::string(RewardConfig::kTypeName))
        .Field("_rewardItemConfigs", &RewardConfig::_rewardItemConfigs)
        .Field("_itemSpacing", &RewardConfig::_itemSpacing)
        .Field("_rewardPanelTitle", &RewardConfig::_rewardPanelTitle)
        .Field("_enableSoundEffect", &RewardConfig::_enableSoundEffect)
        .Field("_rewardSoundClip", &RewardConfig::_rewardSoundClip)
        .Field("_autoValidate", &RewardConfig::_autoValidate)
        .Field("_showValidationWarnings", &RewardConfig::_showValidationWarnings);
    registry.Component<RewardItem>(std::string(RewardItem::kTypeName))
        .Field("icon", &RewardItem::icon)
        .Field("itemNumCount", &RewardItem::itemNumCount);
    // The reward panel has a panelName but none of the list fields, so it starts from Panel and
    // not from ListPanel.
    Panel<GetRewardPanel>(registry)
        .Field("rewardItemDisplayRoot", &GetRewardPanel::rewardItemDisplayRoot)
        .Field("rewardItemTemplate", &GetRewardPanel::rewardItemTemplate)
        .Field("closeButton", &GetRewardPanel::closeButton)
        .Field("getRewardButton", &GetRewardPanel::getRewardButton)
        .Field("rewardConfig", &GetRewardPanel::rewardConfig)
        .Field("showRewardRecieveButton", &GetRewardPanel::showRewardRecieveButton);
}

// The points pages: layouts, header, box row and profile form.
void RegisterPointsTypes(engine::TypeRegistry& registry) {
    using namespace CrossPromotion;
    using namespace CrossPromotion::UI;
    // Has no editor fields, but is still registered so that its type name is known to the
    // registry.
    registry.Component<PanelLayoutController>(std::string(PanelLayoutController::kTypeName));
    registry.Component<HeaderController>(std::string(HeaderController::kTypeName))
        .Field("backButton", &HeaderController::backButton)
        .Field("gotoButton", &HeaderController::gotoButton)
        .Field("integralText", &HeaderController::integralText)
        .Field("shopSprite", &HeaderController::shopSprite)
        .Field("infoSprite", &HeaderController::infoSprite);
    registry.Component<NetProfit_UserBox>(std::string(NetProfit_UserBox::kTypeName))
        .Field("button", &NetProfit_UserBox::button)
        .Field("progressText", &NetProfit_UserBox::progressText)
        .Field("progressTextContainer", &NetProfit_UserBox::progressTextContainer)
        .Field("mainIcon", &NetProfit_UserBox::mainIcon)
        .Field("unlockLightBG", &NetProfit_UserBox::unlockLightBG)
        .Field("gotMark", &NetProfit_UserBox::gotMark)
        .Field("progressIcon", &NetProfit_UserBox::progressIcon);
    // The boxes registered above are tied to the progress bar through userBoxes.
    registry.Component<NetProfit_MainProgress>(std::string(NetProfit_MainProgress::kTypeName))
        .Field("userBoxes", &NetProfit_MainProgress::userBoxes)
        .Field("progressSlider", &NetProfit_MainProgress::progressSlider)
        .Field("adIcon", &NetProfit_MainProgress::adIcon)
        .Field("levelUnlockIcon", &NetProfit_MainProgress::levelUnlockIcon)
        .Field("_adIconSize", &NetProfit_MainProgress::_adIconSize)
        .Field("_levelUnlockIconSize", &NetProfit_MainProgress::_levelUnlockIconSize);
    // Five inputs but four error messages: the address has no message field of its own.
    registry.Component<NetProfit_ProfilePanel>(std::string(NetProfit_ProfilePanel::kTypeName))
        .Field("nameField", &NetProfit_ProfilePanel::nameField)
        .Field("phoneField", &NetProfit_ProfilePanel::phoneField)
        .Field("nationField", &NetProfit_ProfilePanel::nationField)
        .Field("addressField", &NetProfit_ProfilePanel::addressField)
        .Field("emailField", &NetProfit_ProfilePanel::emailField)
        .Field("nameErrorInputMessage", &NetProfit_ProfilePanel::nameErrorInputMessage)
        .Field("phoneErrorInputMessage", &NetProfit_ProfilePanel::phoneErrorInputMessage)
        .Field("nationErrorInputMessage", &NetProfit_ProfilePanel::nationErrorInputMessage)
        .Field("emailErrorInputMessage", &NetProfit_ProfilePanel::emailErrorInputMessage)
        .Field("_normalColor", &NetProfit_ProfilePanel::_normalColor)
        .Field("_errorColor", &NetProfit_ProfilePanel::_errorColor);
    // Like RewardConfig this is shared data, so it is registered as an asset.
    registry.Asset<CountryTable>(std::string(CountryTable::kTypeName))
        .Field("regions", &CountryTable::regions);
}

}  // namespace

// The argument only selects the overload for this enumeration; its value is not used.
std::span<const std::string_view> EnumNames(CrossPromotionShowType) {
    return kShowTypeNames;
}

void RegisterCrossPromotionUITypes() {
    using namespace CrossPromotion;
    using namespace CrossPromotion::UI;
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // Only the canvas root is set in the editor. The three entry widgets are not registered,
    // because UIManager::Start finds them by the names of its children.
    registry.Component<UIManager>(std::string(UIManager::kTypeName))
        .Field("mianCanvasRootRect", &UIManager::mianCanvasRootRect);
    // A pop-up without a game list, so it takes panelName from Panel and then names its own
    // fields.
    Panel<NetProfitMessagePanel>(registry)
        .Field("okButton", &NetProfitMessagePanel::okButton)
        .Field("nonProductInfo", &NetProfitMessagePanel::nonProductInfo)
        .Field("closeButton", &NetProfitMessagePanel::closeButton)
        .Field("rewardItem", &NetProfitMessagePanel::rewardItem)
        .Field("ruleDescription", &NetProfitMessagePanel::ruleDescription)
        .Field("buyConfirmTxt", &NetProfitMessagePanel::buyConfirmTxt);
    RegisterRewardTypes(registry);
    RegisterPointsTypes(registry);
    RegisterListTypes(registry);
    RegisterShopTypes(registry);
}
