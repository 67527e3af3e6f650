/*
 * Ties the names used in scene data to the C++ members and methods of the level panels. Component
 * entries cover types and their loadable fields, and call entries cover methods that UI events can
 * name. The strings are the contract with the data: a member can be renamed freely while its
 * string stays, but a changed string no longer matches existing scenes. The result, chest room and
 * shop types are added by their own functions at the end.
 */
#include "levels/ui/LevelPanelTypes.h"

#include "levels/ui/ChestRoomTypes.h"
#include "levels/ui/CoinTween.h"
#include "levels/ui/CoinTweenPanel.h"
#include "levels/ui/FailPanel.h"
#include "levels/ui/GlobalUIManager.h"
#include "levels/ui/MyUIManager.h"
#include "levels/ui/PlayPanel.h"
#include "levels/ui/PointsAnimationController.h"
#include "levels/ui/ResultPanelTypes.h"
#include "levels/ui/SettingPanel.h"
#include "levels/ui/ShopTypes.h"
#include "levels/ui/StarUI.h"
#include "levels/ui/StartPanel.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UICallRegistry.h"

void RegisterLevelPanelTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // The flag `_isShowSuccessPanel` is bound like the panel handles, so a scene can start with a
    // result already pending for the first Close.
    registry.Component<MyUIManager>("MyUIManager")
        .Field("successPanel", &MyUIManager::successPanel)
        .Field("playPanel", &MyUIManager::playPanel)
        .Field("mainPanel", &MyUIManager::mainPanel)
        .Field("gemPanel", &MyUIManager::gemPanel)
        .Field("settingPanel", &MyUIManager::settingPanel)
        .Field("shopPanel", &MyUIManager::shopPanel)
        .Field("chestPanel", &MyUIManager::chestPanel)
        .Field("topRewardPanel", &MyUIManager::topRewardPanel)
        .Field("startPanel", &MyUIManager::startPanel)
        .Field("coinEndTrans", &MyUIManager::coinEndTrans)
        .Field("coinTweenPanel", &MyUIManager::coinTweenPanel)
        .Field("_isShowSuccessPanel", &MyUIManager::_isShowSuccessPanel);
    // Only methods named here are added for data-bound events. OpenMainPanel, OpenChestPanel and
    // the coin panel switches, for instance, have no entry and are reached from code.
    engine::UICallRegistry& calls = engine::UICallRegistry::Instance();
    calls.Add<MyUIManager>("Close", &MyUIManager::Close);
    calls.Add<MyUIManager>("RetryGame", &MyUIManager::RetryGame);
    calls.Add<MyUIManager>("OpenGemPanel", &MyUIManager::OpenGemPanel);
    calls.Add<MyUIManager>("CloseGemPanel", &MyUIManager::CloseGemPanel);
    calls.Add<MyUIManager>("OpenSettingPanel", &MyUIManager::OpenSettingPanel);
    calls.Add<MyUIManager>("CloseSettingPanel", &MyUIManager::CloseSettingPanel);
    calls.Add<MyUIManager>("CloseChestPanel", &MyUIManager::CloseChestPanel);
    calls.Add<MyUIManager>("OpenTopRewardPanel", &MyUIManager::OpenTopRewardPanel);
    calls.Add<MyUIManager>("OpenShopPanel", &MyUIManager::OpenShopPanel);
    calls.Add<MyUIManager>("CloseShopPanel", &MyUIManager::CloseShopPanel);
    calls.Add<MyUIManager>("CloseMainPanel", &MyUIManager::CloseMainPanel);
    // Only these three fields are bound here. The coin list, the parent object, the control point
    // and the render mode have no entry, so scene data does not fill them through this
    // registration.
    registry.Component<CoinTweenPanel>("CoinTweenPanel")
        .Field("isPlayground", &CoinTweenPanel::isPlayground)
        .Field("coinPrefab", &CoinTweenPanel::coinPrefab)
        .Field("coinNumText", &CoinTweenPanel::coinNumText);
    registry.Component<CoinTween>("CoinTween")
        .Field("tweenDuration", &CoinTween::tweenDuration)
        .Field("image", &CoinTween::image);
    // It has no fields to load, but the name still has to be registered for a scene to refer to
    // the component. Its `addCoin` event gets subscribers at run time.
    registry.Component<GlobalUIManager>("GlobalUIManager");
    registry.Component<PlayPanel>("PlayPanel")
        .Field("replayButton", &PlayPanel::replayButton)
        .Field("skipButton", &PlayPanel::skipButton)
        .Field("game", &PlayPanel::game)
        .Field("levelText", &PlayPanel::levelText);
    // The skip handler is bound by name, while `skipButton` above is bound as an object; the two
    // entries are independent.
    calls.Add<PlayPanel>("OnSkipLevelButtonClick", &PlayPanel::OnSkipLevelButtonClick);
    registry.Component<StartPanel>("StartPanel").Field("homeButton", &StartPanel::homeButton);
    registry.Component<StarUI>("StarUI")
        .Field("_starImg", &StarUI::_starImg)
        .Field("text", &StarUI::text);
    // Retry needs no call entry, because FailPanel adds it to `retryButton` itself in Awake. That
    // makes the `retryButton` field essential: left unset, Awake adds no listener.
    registry.Component<FailPanel>("FailPanel")
        .Field("retryButton", &FailPanel::retryButton)
        .Field("fx", &FailPanel::fx);
    registry.Component<SettingPanel>("SettingPanel")
        .Field("backHomeButton", &SettingPanel::backHomeButton)
        .Field("soundToggle", &SettingPanel::soundToggle)
        .Field("vibrateToggle", &SettingPanel::vibrateToggle)
        .Field("musicToggle", &SettingPanel::musicToggle);
    registry.Component<PointsAnimationController>("PointsAnimationController")
        .Field("animations", &PointsAnimationController::animations)
        .Field("countDownNum", &PointsAnimationController::countDownNum);
    // These three keep the same split of fields and calls out of this function; a type from those
    // groups belongs in its own function.
    RegisterResultPanelTypes();
    RegisterChestRoomTypes();
    RegisterShopTypes();
}
