// Park guidance: which target the arrow points at (lowest priority first, the first listed
// among equals), when it hides, the back button's pulse when nothing is left to do, the one-time
// guide dialogs, the main menu's park entry and tip, and the park's one timed interstitial.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>

#include "ads/BaseAdsManager.h"
#include "core/TagIDs.h"
#include "park/BackMainSceneButton.h"
#include "park/BuyBuildingArrow.h"
#include "park/MainUIPlayground.h"
#include "park/MenuButtonParkTipsCtrl.h"
#include "park/OldManGuide.h"
#include "park/ParkGuidePanel.h"
#include "park/ParkInterstitialAdManager.h"
#include "park/PlayerMoveTips.h"
#include "park/TouchManager.h"
#include "platform/engine/FakeWallClock.h"
#include "platform/engine/Format.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/ScopedWallClock.h"
#include "platform/input/InputService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/ads/AdsTest.h"
#include "tests/park/ParkTest.h"

namespace parktest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

// Builds the park's guidance objects in code, drives them by walking the avatar, pressing the
// screen or moving time, and reads the result from the scene, the stored keys and the static state
// of the park classes. Objects with fields to fill are mostly made inactive and activated last, so
// their components start fully set up. Target only casts away const so that a GameObject pointer
// can be compared with what targetTest returns; nothing is changed through it.
GameObject* Target(const GameObject* object) {
    return const_cast<GameObject*>(object);
}

class ArrowTest : public ParkTest {
  protected:
    void MakeArrow(GameObject* at) {
        holder = Make("ArrowHolder");
        // Inactive while it is put together, so PlayerMoveTips is enabled only after the arrow,
        // its renderer and the distance are set. The holder is a child of the avatar and moves
        // with it, so walking changes the distance to a target.
        holder->SetActive(false);
        holder->SetParent(at, false);
        arrow = Make("Arrow");
        arrow->SetParent(holder);
        auto* tips = holder->AddComponent<PlayerMoveTips>();
        tips->arrowTip = arrow;
        tips->arrwoImageRenderer = arrow->AddComponent<engine::SpriteRenderer>();
        tips->minDistanceSquared = 2.0f;
        holder->SetActive(true);
    }
    GameObject* holder = nullptr;
    GameObject* arrow = nullptr;
};

TEST_F(ArrowTest, TheArrowPointsAtTheMostUrgentThingToDo) {
    // Balls to sell, money to spend and a gem timer at 0 make all three kinds of target available
    // at once, so the choice below has to come from their priorities.
    PlayerPrefs::SetInt(TagIDs::AllBallNum, 10);
    PlayerPrefs::SetInt(TagIDs::PlaygroundMoneyNum, 500);
    PlayerPrefs::SetInt("GemSpot1DiamondRemainingTime", 0);
    PlayerPrefs::SetString("GemSpot1LastSystemTime", "06/01/2024 12:00:00");
    MakeEconomy();
    GameObject* player = MakePlayer({0.0f, 0.0f, -20.0f});
    MakeArrow(player);
    BallShop* shop = MakeShop({0.0f, 0.0f, 10.0f});
    UnlockTriggerCtrl* first = MakeSpot("SpotA", MakeAttraction("A"), 100, {10.0f, 0.0f, 0.0f});
    MakeSpot("SpotB", MakeAttraction("B"), 100, {-10.0f, 0.0f, 0.0f});
    DiamondProgress* gems = MakeGemSpot("GemSpot1", 600, 5, {20.0f, 0.0f, 0.0f});
    Seconds(1.0f);

    EXPECT_TRUE(PlayerMoveTips::canShowArrow());
    EXPECT_EQ(PlayerMoveTips::targetTest(), Target(&shop->gameObject())) << "balls first";
    EXPECT_TRUE(arrow->activeSelf());
    // It lies flat and looks at its target along the ground.
    EXPECT_NEAR(arrow->transform().forward().x, 0.0f, 1e-4f);
    EXPECT_NEAR(arrow->transform().forward().z, 1.0f, 1e-4f);

    Walk(player, {0.0f, 0.0f, 10.0f});
    Seconds(3.2f);  // every ball sold
    Walk(player, {0.0f, 0.0f, -20.0f});
    EXPECT_EQ(PlayerMoveTips::targetTest(), Target(&gems->gameObject())) << "then ripe gems";
    // The timer starts again, so the gem spot is no longer ripe. The sale has raised the money
    // from 500 to 510, above both prices of 100; SpotA and SpotB tie on priority, and SpotA was
    // made first.
    gems->ResetProgress();
    Walk(player, {20.0f, 0.0f, 0.0f});
    Walk(player, {0.0f, 0.0f, -20.0f});
    EXPECT_EQ(PlayerMoveTips::targetTest(), Target(&first->gameObject()))
        << "then the first affordable spot listed";
}

TEST_F(ArrowTest, TheArrowHidesNextToItsTargetAndWhenNothingIsLeft) {
    MakeEconomy();
    GameObject* player = MakePlayer({0.0f, 0.0f, -20.0f});
    MakeArrow(player);
    GameObject* target = Make("Target");
    // The height of 5 must not count: with it the distance could never fall below 2 and the arrow
    // would stay visible next to the target.
    target->transform().setPosition({1.0f, 5.0f, 0.5f});
    PlayerMoveTips::interactiveAreaList().Add({1, target});
    Frames(1);
    EXPECT_TRUE(arrow->activeSelf());

    player->transform().setPosition({0.2f, 0.0f, 0.0f});  // |dx| + |dz| = 1.3 < 2
    Frames(1);
    EXPECT_FALSE(arrow->activeSelf());
    player->transform().setPosition({3.0f, 0.0f, 0.0f});  // 2.5
    Frames(1);
    EXPECT_TRUE(arrow->activeSelf());

    // Entries are matched by value, so a newly built {1, target} removes the one added above. A
    // second removal finds nothing and returns false.
    EXPECT_TRUE(PlayerMoveTips::interactiveAreaList().Remove({1, target}));
    Frames(1);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(PlayerMoveTips::interactiveAreaList().Remove({1, target}));
    PlayerMoveTips::interactiveAreaList().Add({0, nullptr});
    EXPECT_TRUE(PlayerMoveTips::interactiveAreaList().items().empty()) << "(0, none) ignored";

    PlayerMoveTips::interactiveAreaList().Add({1, target});
    engine::Destroy(target);
    Frames(2);
    EXPECT_FALSE(arrow->activeSelf()) << "a destroyed target hides the arrow";
}

TEST_F(ArrowTest, TheArrowBlinks) {
    MakeEconomy();
    GameObject* player = MakePlayer({});
    MakeArrow(player);
    auto* sprite = arrow->GetComponent<engine::SpriteRenderer>();
    // Starts from transparent, so an alpha of 1 must come from the fade-in. The checks follow the
    // cycle of 0.5 s in, 1 s held and 0.5 s out: the first falls at 0.55 s, just after the
    // fade-in, the second at 0.55 + 1.5 = 2.05 s, just after the fade-out.
    sprite->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    Frames(1);
    Seconds(0.55f);
    EXPECT_NEAR(sprite->color().a, 1.0f, 1e-3f);
    Seconds(1.5f);  // held for a second, then out in half a second
    EXPECT_NEAR(sprite->color().a, 0.0f, 1e-3f);
    Seconds(2.0f);
    Seconds(0.5f);
    EXPECT_NEAR(sprite->color().a, 1.0f, 0.05f) << "and again";
}

class BackButtonTest : public ParkTest {
  protected:
    BackMainSceneButton* MakeBack() {
        GameObject* object = Make("Back");
        object->SetActive(false);
        object->AddComponent<engine::Image>();
        object->AddComponent<engine::Button>();
        auto* pulse = object->AddComponent<engine::TweenAnimation>();
        pulse->animationType = engine::TweenAnimationType::PunchScale;
        // Off, so that the pulse does not start with the object and IsPlaying tells what the
        // button decided.
        pulse->autoPlay = false;
        pulse->loops = -1;
        auto* back = object->AddComponent<BackMainSceneButton>();
        back->backText = Make("Label")->AddComponent<engine::Text>();
        object->SetActive(true);
        return back;
    }
};

TEST_F(BackButtonTest, TheLabelNamesTheLevelThePlayerComesFrom) {
    PlayerPrefs::SetInt(TagIDs::SavedLevelNum, 9);
    EXPECT_EQ(MakeBack()->backText->text(), "Level 8");
}

TEST_F(BackButtonTest, ItPulsesOnlyWhenNothingIsLeftToDoInThePark) {
    BackMainSceneButton* back = MakeBack();
    auto* pulse = back->GetComponent<engine::TweenAnimation>();
    // Allows the arrow first, so the false read further down is the button's doing: with nothing
    // left to do it takes the arrow away as well as starting the pulse.
    PlayerMoveTips::ChangeArrowState(true, &back->gameObject());
    EXPECT_TRUE(PlayerMoveTips::canShowArrow());

    BackMainSceneButton::CarIsNoBalls(true);  // and nothing affordable, all harvested
    EXPECT_FALSE(BackMainSceneButton::stopAnimation());
    EXPECT_TRUE(pulse->IsPlaying());
    EXPECT_FALSE(PlayerMoveTips::canShowArrow()) << "nothing to point at";

    // One open task is enough to raise stopAnimation, which reads the other way round from the
    // pulse: false lets it play. The flag is static, so the test calls JudgeCanStop on this button
    // before it expects the tween to stand still.
    BackMainSceneButton::AllDiamondsHarvested(false);  // a gem spot ripens
    EXPECT_TRUE(BackMainSceneButton::stopAnimation());
    back->JudgeCanStop();
    EXPECT_FALSE(pulse->IsPlaying());
}

class OldManGuideTest : public ParkTest {
  protected:
    // Builds the dialog as a child of its mask, with the first page showing and the second hidden.
    // playerPrefsString names the key that records that the dialog was shown, so a later dialog
    // given the same string stays closed.
    OldManGuide* MakeDialog(bool oneTap) {
        mask = Make("GuideMask");
        mask->AddComponent<engine::Image>();
        GameObject* object = Make("OldMan");
        object->SetActive(false);
        object->SetParent(mask);
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::CanvasGroup>();
        auto* guide = object->AddComponent<OldManGuide>();
        guide->isOneTap = oneTap;
        guide->playerPrefsString = "HaveShownOldManGuide";
        guide->text1 = Make("Page1");
        guide->text2 = Make("Page2");
        guide->text2->SetActive(false);
        object->SetActive(true);
        return guide;
    }
    // Press and release fall in separate frames, so a component that polls the input once a frame
    // sees both.
    void Press() {
        engine::InputService::Current().PointerDown({100.0f, 100.0f}, 0);
        Frames(1);
        engine::InputService::Current().PointerUp(0);
        Frames(1);
    }
    GameObject* mask = nullptr;
};

TEST_F(OldManGuideTest, TwoPressesTurnThePageAndCloseTheDialogForGood) {
    OldManGuide* guide = MakeDialog(false);
    Seconds(0.5f);
    EXPECT_FALSE(TouchManager::Instance()->playerCanMove) << "the avatar waits";
    EXPECT_NEAR(mask->GetComponent<engine::Image>()->color().a, 200.0f / 255.0f, 1e-3f);
    Press();
    EXPECT_TRUE(guide->text2->activeSelf());
    EXPECT_FALSE(guide->text1->activeSelf());
    EXPECT_TRUE(mask->activeSelf());
    Press();
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_TRUE(TouchManager::Instance()->playerCanMove);
    EXPECT_EQ(Key("HaveShownOldManGuide"), 1);

    // The second dialog is a new object with the same key, so staying closed shows that the key is
    // read. It must also leave the avatar free to move, as there is no dialog left to close.
    Reopen();
    guide = MakeDialog(true);
    Frames(2);
    EXPECT_FALSE(guide->gameObject().activeSelf()) << "never again, also after a restart";
    EXPECT_TRUE(TouchManager::Instance()->playerCanMove);
}

TEST_F(OldManGuideTest, AOneTapDialogClosesAtTheFirstPress) {
    MakeDialog(true);
    Seconds(0.5f);
    Press();
    EXPECT_FALSE(mask->activeSelf());
}

TEST_F(ParkTest, TheFirstSpotGuideShowsItsPanelASecondOnOrAtOnceOnLeaving) {
    MakeEconomy();
    GameObject* player = MakePlayer({20.0f, 0.0f, 0.0f});
    struct Case {
        bool leaveEarly;
        float waited;
    };
    for (const Case c : {Case{false, 1.1f}, Case{true, 0.3f}}) {
        SCOPED_TRACE(c.leaveEarly);
        GameObject* object = MakeTriggerObject("FirstSpotGuide", {});
        auto* guide = object->AddComponent<BuyBuildingArrow>();
        guide->guideArrow = Make("GuideArrow");
        guide->guidePanel = Make("GuidePanel");
        guide->guidePanel->SetActive(false);
        object->SetActive(true);
        Walk(player, {});
        EXPECT_FALSE(guide->guideArrow->activeSelf());
        // The waits come to 1.1 - 0.04 = 1.06 s, past the one second the panel takes, and 0.3 -
        // 0.04 = 0.26 s, well short of it; in the second case leaving the trigger shows the panel
        // at once.
        Seconds(c.waited - 0.04f);
        if (c.leaveEarly) {
            EXPECT_FALSE(guide->guidePanel->activeSelf());
            Walk(player, {20.0f, 0.0f, 0.0f});
        }
        EXPECT_TRUE(guide->guidePanel->activeSelf());
        EXPECT_FALSE(object->activeSelf()) << "the guide is done";
        // Puts the avatar back outside, so the next round's trigger at the origin is entered
        // afresh.
        Walk(player, {20.0f, 0.0f, 0.0f});
    }
}

TEST_F(ParkTest, TheResultPanelsParkGuideLiftsTheParkButtonAboveItsMask) {
    GameObject* panel = Make("SuccessPanel");
    GameObject* parkButton = Make("ParkButton");
    parkButton->SetParent(panel);
    GameObject* guideObject = Make("ParkGuidePanel");
    guideObject->SetActive(false);
    guideObject->SetParent(panel);
    auto* guide = guideObject->AddComponent<ParkGuidePanel>();
    guide->button = parkButton;
    guide->hand = Make("Hand");
    guide->hand->SetParent(guideObject);
    guide->hand->SetActive(false);

    guideObject->SetActive(true);
    EXPECT_EQ(parkButton->parent(), guideObject) << "drawn above the guide's own mask";
    EXPECT_TRUE(guide->hand->activeSelf());
    guideObject->SetActive(false);
    EXPECT_FALSE(guide->hand->activeSelf());
    EXPECT_EQ(parkButton->parent(), guideObject) << "not moved back";
}

TEST_F(ParkTest, TheMainMenuShowsTheParkFromLevelEight) {
    // 7 and 8 sit on either side of the limit: 0 hides the entry, 0.9 shows it. The level is
    // stored before the component is added and no frame passes, so the scale has to be set while
    // the component is being added.
    for (const auto& [level, scale] : {std::pair{7, 0.0f}, std::pair{8, 0.9f}}) {
        PlayerPrefs::SetInt(TagIDs::SavedLevelNum, level);
        GameObject* entry = Make("ParkEntry");
        entry->AddComponent<MainUIPlayground>();
        EXPECT_FLOAT_EQ(entry->transform().localScale().x, scale) << level;
    }
}

class MenuTipTest : public ParkTest {
  protected:
    MenuTipTest() { clock->SetLocal({2024, 6, 1, 12, 0, 0}); }
    MenuButtonParkTipsCtrl* MakeMenuButton(bool eachLevel) {
        GameObject* object = Make("ParkButton");
        object->SetActive(false);
        object->AddComponent<engine::Image>();
        // Starts as not interactable, so the true read later must come from the component.
        object->AddComponent<engine::Button>()->setInteractable(false);
        auto* tips = object->AddComponent<MenuButtonParkTipsCtrl>();
        tips->isEachLevelHasTips = eachLevel;
        tips->Tips = Make("Badge");
        object->SetActive(true);
        return tips;
    }
    std::shared_ptr<engine::FakeWallClock> clock =
        std::make_shared<engine::FakeWallClock>(0, engine::FakeWallClock::FixedOffset(3600));
    engine::ScopedWallClock installed{clock};
};

TEST_F(MenuTipTest, TheTipShowsOnceTheShortestTimerLeftRunningHasFinished) {
    MakeEconomy();
    MakeGemSpot("GemSpotA", 46, 5, {});  // 45 s left after its first tick
    Frames(1);
    Reopen();  // the park closes
    struct Case {
        int afterSeconds;
        bool tip;
    };
    // With 45 s left, 44 s later is still too early and 45 s later is exactly enough.
    for (const Case c : {Case{0, false}, Case{44, false}, Case{45, true}, Case{600, true}}) {
        SCOPED_TRACE(c.afterSeconds);
        // Replaces the clock for this round only. Each time is counted from the fixture's clock,
        // which the loop never sets, so the cases do not add up: the last is 600 s after closing,
        // not 689.
        engine::ScopedWallClock moved(std::make_shared<engine::FakeWallClock>(
            clock->UnixMilliseconds() + c.afterSeconds * 1000,
            engine::FakeWallClock::FixedOffset(3600)));
        EXPECT_EQ(MenuButtonParkTipsCtrl::IsNeedShowTips(), c.tip);
        MenuButtonParkTipsCtrl* button = MakeMenuButton(false);
        EXPECT_EQ(button->Tips->activeSelf(), c.tip);
        EXPECT_TRUE(button->GetComponent<engine::Button>()->interactable());
        engine::Destroy(&button->gameObject());
        Frames(1);
    }
    MakeGemSpot("GemSpotA", 46, 5, {});  // entering the park clears it
    Frames(1);
    EXPECT_FALSE(MenuButtonParkTipsCtrl::IsNeedShowTips());
}

TEST_F(MenuTipTest, WithATipAfterEveryLevelTheBadgeShowsFromLevelEight) {
    PlayerPrefs::SetInt(TagIDs::SavedLevelNum, 8);
    MenuButtonParkTipsCtrl* button = MakeMenuButton(true);
    EXPECT_TRUE(MenuButtonParkTipsCtrl::close());
    EXPECT_TRUE(button->Tips->activeSelf());
    button->transform().setLocalScale(Vector3::zero());
    Seconds(1.6f);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

class InterstitialTest : public ParkTest {
  protected:
    // The remote configuration and the fake ad network are in place before the manager is
    // activated, and the 60 s are set while it is still inactive. The extra frame lets it start
    // counting.
    void Open() {
        engine::GameAnalyticsSdk::Instance().FireRemoteConfigsUpdated();
        network = Make("Ads")->AddComponent<adstest::FakeNetworkManager>();
        GameObject* object = Make("ParkInterstitialAdManager");
        object->SetActive(false);
        object->AddComponent<ParkInterstitialAdManager>()->countdownTimeNum = 60.0f;
        object->SetActive(true);
        Frames(1);
    }
    adstest::FakeNetworkManager* network = nullptr;
};

TEST_F(InterstitialTest, OneInterstitialComesSixtySecondsIntoTheParkVisit) {
    Open();
    const float started = ParkInterstitialAdManager::dateTimePark();
    // 59 s is just short of 60, so the ad is still due; 59 + 1.5 = 60.5 s is past it.
    // canShowInterstitialAd turns false then and is still false 120 s later, so the count does not
    // start again by itself.
    Seconds(59.0f);
    EXPECT_TRUE(ParkInterstitialAdManager::canShowInterstitialAd());
    Seconds(1.5f);
    EXPECT_FALSE(ParkInterstitialAdManager::canShowInterstitialAd()) << "asked once";
    EXPECT_NEAR(started, 0.0f, 0.1f);
    Seconds(120.0f);
    EXPECT_FALSE(ParkInterstitialAdManager::canShowInterstitialAd());
}

TEST_F(InterstitialTest, AFullScreenAdRestartsTheCount) {
    Open();
    Seconds(50.0f);
    // The same event marks both start and end. The last one restarts the count, so the ad is due
    // at 55 + 60 = 115 s: not yet at 50 + 5 + 59 = 114 s, but asked for by 115.5 s. A count from
    // the first event would have run out at 110 s.
    BaseAdsManager::onFullScreenAdPause.Invoke();  // a rewarded ad starts ...
    Seconds(5.0f);
    BaseAdsManager::onFullScreenAdPause.Invoke();  // ... and ends at 55 s
    Seconds(59.0f);
    EXPECT_TRUE(ParkInterstitialAdManager::canShowInterstitialAd());
    Seconds(1.5f);
    EXPECT_FALSE(ParkInterstitialAdManager::canShowInterstitialAd());
}

}  // namespace
}  // namespace parktest
