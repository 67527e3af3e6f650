/*
 * Builds the scene that the shop tests share and reads its results back. A test calls Open once
 * with a wallet; it creates the pieces the shop leans on first and the shop last. Lookups by
 * object name need that scene, while the helpers for stored keys work on PlayerPrefs alone and can
 * be used before it.
 */
#include "tests/levels/ui/ShopTest.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/TagIDs.h"
#include "levels/ui/BallSkinManager.h"
#include "levels/ui/CoinTweenPanel.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"

namespace leveltest {

using engine::GameObject;
using engine::PlayerPrefs;

void ShopTest::SetUp() {
    UseShippedAssets();
    // A fixed portrait size, so that layout and tap positions do not depend on a default.
    engine::Screen::SetSize(750, 1334);
}

void ShopTest::Open(int gems) {
    // Stored before anything is built, so the counter and the shop start from this wallet.
    PlayerPrefs::SetInt(TagIDs::SavedGemNum, gems);
    MakeSoundPlayer(30);
    Make("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* skins = Make("BallSkinManager");
    // Off until its skin data is set, so the holder does not become active without it.
    skins->SetActive(false);
    skins->AddComponent<BallSkinManager>()->ballSkinInfo =
        engine::Resources::Load<BallSkinInfo>("BallSkinInfo");
    skins->SetActive(true);

    canvas = Make("Canvas");
    // Kept off for the same reason: the manager gets its gem counter before the canvas becomes
    // active.
    canvas->SetActive(false);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    GameObject* counter = Make("CoinTweenPanel");
    counter->SetParent(canvas);
    auto* wallet = counter->AddComponent<CoinTweenPanel>();

    const GameObject* shopTemplate = engine::Resources::LoadTemplate("UI/ShopPanel");
    // A failed ASSERT leaves Open but not the calling test; `shop` is then still null.
    ASSERT_NE(shopTemplate, nullptr);
    // The panel manager sits on the canvas, as in the level scene.
    ui = canvas->AddComponent<MyUIManager>();
    ui->coinTweenPanel = wallet;
    canvas->SetActive(true);
    // Placed under the active canvas, so the shop wakes up with the manager, the counter and the
    // skin holder ready.
    shop = engine::Instantiate(*shopTemplate, &canvas->transform());
    ui->shopPanel = shop;
    Frames(1);
}

GameObject& ShopTest::Object(const std::string& name) {
    GameObject* found = engine::Find(name);
    // The result is a reference and cannot be null, so a wrong name throws, and gtest reports the
    // failure with that name.
    if (!found) {
        throw std::runtime_error("no object " + name);
    }
    return *found;
}

BallSkinButton& ShopTest::Slot(const std::string& name) {
    return *Object(name).GetComponent<BallSkinButton>();
}

BallSkinShopGroup& ShopTest::Group() {
    return *Object("SkinGroup").GetComponent<BallSkinShopGroup>();
}

engine::Button& ShopTest::RaffleButton() {
    return *Object("UnlockRandomlyButton").GetComponent<engine::Button>();
}

BallSkinInfo& ShopTest::SkinInfo() {
    // The same asset that Open gives to the skin holder: meshes set through this reference are the
    // ones the balls wear.
    return *engine::Resources::Load<BallSkinInfo>("BallSkinInfo");
}

bool ShopTest::Shown(const engine::Handle<GameObject>& object) {
    // An empty handle counts as not shown. The object's own flag decides, whatever its parents'
    // state.
    return object && object->activeSelf();
}

int ShopTest::Gems() {
    return PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
}

bool ShopTest::Owned(const std::string& slot) {
    // The key is the slot name plus a suffix, as in "Skin3isUnlock"; a missing key means not
    // owned.
    return PlayerPrefs::GetInt(slot + "isUnlock", 0) == 1;
}

bool ShopTest::Using(const std::string& slot) {
    return PlayerPrefs::GetInt(slot + "isUsing", 0) == 1;
}

void ShopTest::OwnSkinsUpTo(int last) {
    // Skins are numbered from 1 and `last` is included; with 0 nothing is written.
    for (int n = 1; n <= last; ++n) {
        PlayerPrefs::SetInt("Skin" + std::to_string(n) + "isUnlock", 1);
    }
}

}  // namespace leveltest
