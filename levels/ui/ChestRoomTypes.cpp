/*
 * Connects the names used in scene data to the chest room's C++ members. The first half registers
 * each component with the fields that data can fill, and the second registers the methods that a
 * button can call by name. Both halves go to shared registries, so this must run before a scene
 * that uses these names is loaded.
 */
#include "levels/ui/ChestRoomTypes.h"

#include "levels/ui/ChestButton.h"
#include "levels/ui/ChestCtrl.h"
#include "levels/ui/CloseImage.h"
#include "levels/ui/GemRewardCount.h"
#include "levels/ui/TopRewardPanel.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UICallRegistry.h"

void RegisterChestRoomTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // The strings are what the data refers to, so renaming a member leaves them as they are.
    // Counters and flags such as _selectNum, _haveTopReward and _openChestCount are left out
    // because OnEnable sets them anew on each visit.
    registry.Component<ChestCtrl>("ChestCtrl")
        .Field("chestButton", &ChestCtrl::chestButton)
        .Field("keys", &ChestCtrl::keys)
        .Field("keysCanvasGroup", &ChestCtrl::keysCanvasGroup)
        .Field("adButton", &ChestCtrl::adButton)
        .Field("thanksButton", &ChestCtrl::thanksButton)
        .Field("exitButton", &ChestCtrl::exitButton)
        .Field("highestRewardImage", &ChestCtrl::highestRewardImage)
        .Field("topRewardPanel", &ChestCtrl::topRewardPanel)
        .Field("gemRewardCount", &ChestCtrl::gemRewardCount)
        .Field("trailSprite", &ChestCtrl::trailSprite)
        .Field("topRewardSprite", &ChestCtrl::topRewardSprite);
    registry.Component<ChestButton>("ChestButton")
        .Field("button", &ChestButton::button)
        .Field("anim", &ChestButton::anim)
        .Field("_bg", &ChestButton::_bg)
        .Field("_gem", &ChestButton::_gem)
        .Field("_gemNum", &ChestButton::_gemNum)
        .Field("_propImage", &ChestButton::_propImage)
        .Field("_chestCtrl", &ChestButton::_chestCtrl)
        .Field("topRewardSprite", &ChestButton::topRewardSprite);
    registry.Component<TopRewardPanel>("TopRewardPanel")
        .Field("bg", &TopRewardPanel::bg)
        .Field("closeButton", &TopRewardPanel::closeButton);
    registry.Component<CloseImage>("CloseImage");

    engine::UICallRegistry& calls = engine::UICallRegistry::Instance();
    // This is the one handler here that takes an argument, the chest's number counted from 0.
    calls.Add<ChestCtrl>("SelectOneChest", &ChestCtrl::SelectOneChest);
    calls.Add<ChestCtrl>("OnAdBtnClick", &ChestCtrl::OnAdBtnClick);
    calls.Add<ChestCtrl>("ClosePanel", &ChestCtrl::ClosePanel);
    // Also run by the room's own timer, so it can be reached in two ways.
    calls.Add<ChestCtrl>("ShowThanksButton", &ChestCtrl::ShowThanksButton);
    calls.Add<ChestButton>("SelectThis", &ChestButton::SelectThis);
    calls.Add<TopRewardPanel>("Close", &TopRewardPanel::Close);
}
