// The shop panel as shipped: its template loads under the level scene's panel manager, and a
// finger tapping its buttons by name buys a skin, turns to the trail page, chooses a trail and
// closes the shop.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/TagIDs.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"
#include "tests/levels/ui/ShopTest.h"

namespace leveltest {
namespace {

using engine::PlayerPrefs;

using ShopPanelTemplateTest = ShopTest;

// Works the shop as a player would and checks what the taps leave behind. ShopTest's Open builds
// the scene with a given wallet; the tests then tap or invoke buttons, let time run, and read the
// stored gems, the ownership and use flags, and the x position of Pages, which slides between 0
// for skins and 1070 for trails. The last test needs no shop: it loads a single slot from inline
// data to check a button binding.
TEST_F(ShopPanelTemplateTest, AFingerBuysASkinChoosesATrailAndClosesTheShop) {
    // Trail 1 is owned beforehand, because the purchase below adds a skin and the later tap can
    // then simply choose the trail.
    PlayerPrefs::SetInt("BallTrail1isUnlock", 1);
    Open(300);
    EXPECT_EQ(Group().unlockGemNumText->text(), "200");
    EXPECT_EQ(Group().ballSkinInfo->ballSkinList.size(), 9u);
    // The taps are spaced to let the shop settle: the page slide takes a third of a second, so the
    // trail is tapped half a second after LeftButton.
    engine::TouchScriptPlayer finger(engine::TouchScript::Parse(nlohmann::json::parse(R"({
      "events": [
        {"frame": 1, "kind": "tap", "target": "UnlockRandomlyButton"},
        {"time": 2.5, "kind": "tap", "target": "LeftButton"},
        {"time": 3.0, "kind": "tap", "target": "BallTrail1"},
        {"time": 3.5, "kind": "tap", "target": "CloseButton"}]})")));
    finger.Play();

    // Stops short of the tap at 2.5 s, so the checks see the purchase alone: 300 - 200 = 100 gems.
    Seconds(2.2f);
    EXPECT_EQ(Gems(), 100);
    // Which skin is won is left to chance, so the test counts: one owned from the start plus one
    // won.
    int owned = 0;
    for (int n = 1; n <= 9; ++n) {
        owned += Owned("Skin" + std::to_string(n)) ? 1 : 0;
    }
    EXPECT_EQ(owned, 2);
    EXPECT_FALSE(RaffleButton().interactable()) << "100 gems do not cover 400";

    // Brings the total to 4.2 s, past the last tap at 3.5 s.
    Seconds(2.0f);
    EXPECT_TRUE(finger.finished());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(finger.errors().empty()) << finger.errors().front();
    EXPECT_FLOAT_EQ(shop->FindChild("Pages")->transform().localPosition().x, 1070.0f);
    EXPECT_TRUE(Using("BallTrail1"));
    EXPECT_FALSE(Using("BallTrail0"));
    EXPECT_FALSE(shop->activeSelf()) << "closed through the scene's panel manager";
}

TEST_F(ShopPanelTemplateTest, ThePagesSlideBackAndForthInAThirdOfASecond) {
    Open(0);
    auto& pages = Object("Pages");
    Object("LeftButton").GetComponent<engine::Button>()->onClick().Invoke();
    Seconds(0.15f);
    EXPECT_GT(pages.transform().localPosition().x, 0.0f);
    EXPECT_LT(pages.transform().localPosition().x, 1070.0f);
    // 0.35 s in all, just past the third of a second the slide takes.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(pages.transform().localPosition().x, 1070.0f);
    Object("RightButton").GetComponent<engine::Button>()->onClick().Invoke();
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(pages.transform().localPosition().x, 0.0f);
}

TEST_F(ShopPanelTemplateTest, ASlotsHighlightCanBeSwitchedFromData) {
    const auto prototype = engine::SceneLoader::LoadObject(nlohmann::json::parse(R"({
      "name": "Skin5", "components": [
        {"type": "BallSkinButton", "fields": {"lightBg": {"path": "Skin5/LightBg"}}}],
      "children": [
        {"name": "LightBg", "active": false},
        {"name": "On", "components": [{"type": "Button", "fields": {"onClick": [
          {"target": {"path": "Skin5"}, "component": "BallSkinButton",
           "method": "LightBgSwitch", "argument": true}]}}]}]})"),
                                                           "slot.json");
    engine::GameObject* slot = engine::Instantiate(*prototype);
    slot->FindChild("On")->GetComponent<engine::Button>()->Click();
    // The click was on the copy's button, so the bound path must lead to the copy's own background
    // and not to the prototype's.
    EXPECT_TRUE(slot->FindChild("LightBg")->activeSelf());
}

}  // namespace
}  // namespace leveltest
