/*
 * Makes the shop's data asset, components and button handlers known by name, so that scenes and
 * data can refer to them. Each component is registered with the fields data may fill, and handlers
 * go into a separate registry under their class. The function only records names and member
 * pointers and touches no shop state.
 */
#include "levels/ui/ShopTypes.h"

#include "levels/ui/BallSkinButton.h"
#include "levels/ui/BallSkinInfo.h"
#include "levels/ui/BallSkinManager.h"
#include "levels/ui/BallSkinShopGroup.h"
#include "levels/ui/PageTurning.h"
#include "levels/ui/TrailColor.h"
#include "levels/ui/TrailGroup.h"
#include "levels/ui/WatchADGetGem.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UICallRegistry.h"

void RegisterShopTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    engine::UICallRegistry& calls = engine::UICallRegistry::Instance();
    // Registered as an asset rather than a component. BallSkinManager and BallSkinShopGroup below
    // each have a field of their own for the skin info, so both must be filled.
    registry.Asset<BallSkinInfo>("BallSkinInfo")
        .Field("usingBallSkinID", &BallSkinInfo::usingBallSkinID)
        .Field("ballSkinList", &BallSkinInfo::ballSkinList);
    registry.Component<BallSkinManager>("BallSkinManager")
        .Field("ballSkinInfo", &BallSkinManager::ballSkinInfo)
        .Field("ballMat", &BallSkinManager::ballMat);
    registry.Component<BallSkinShopGroup>("BallSkinShopGroup")
        .Field("ballSkinInfo", &BallSkinShopGroup::ballSkinInfo)
        .Field("unlockRandomlyButton", &BallSkinShopGroup::unlockRandomlyButton);
    // The method names double as the keys that data uses, so they have to stay as they are even if
    // the C++ methods are renamed.
    calls.Add<BallSkinShopGroup>("InitializeRaffleButton",
                                 &BallSkinShopGroup::InitializeRaffleButton);
    calls.Add<BallSkinShopGroup>("UnlockRandomlyBallSkin",
                                 &BallSkinShopGroup::UnlockRandomlyBallSkin);
    // One slot component serves both kinds of goods; isTrail is the field that tells them apart.
    registry.Component<BallSkinButton>("BallSkinButton")
        .Field("selectedBox", &BallSkinButton::selectedBox)
        .Field("ballImage", &BallSkinButton::ballImage)
        .Field("bgImage", &BallSkinButton::bgImage)
        .Field("lightBg", &BallSkinButton::lightBg)
        .Field("isTrail", &BallSkinButton::isTrail);
    calls.Add<BallSkinButton>("Click", &BallSkinButton::Click);
    calls.Add<BallSkinButton>("LightBgSwitch", &BallSkinButton::LightBgSwitch);
    // Has no fields to fill from data, like WatchADGetGem and TrailColor further down.
    registry.Component<TrailGroup>("TrailGroup");
    registry.Component<PageTurning>("PageTurning")
        .Field("leftButton", &PageTurning::leftButton)
        .Field("rightButton", &PageTurning::rightButton);
    // PageTurning::Awake also adds these two in code to its assigned buttons. The key keeps the
    // method's spelling, "TrunLeft".
    calls.Add<PageTurning>("TrunLeft", &PageTurning::TrunLeft);
    calls.Add<PageTurning>("TurnRight", &PageTurning::TurnRight);
    registry.Component<WatchADGetGem>("WatchADGetGem");
    calls.Add<WatchADGetGem>("WatchADAddGem", &WatchADGetGem::WatchADAddGem);
    registry.Component<TrailColor>("TrailColor");
}
