// Attractions: an attraction without its unlock key switches itself off, an unlocked one joins
// the visitors' destinations, and switching it off takes it out and sends its visitors away.
#include "park/BuildingCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MyEventCenter.h"
#include "park/BuildingMananger.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/render/Animator.h"
#include "tests/park/ParkTest.h"

namespace parktest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Switches attractions on and off beside a live BuildingMananger and checks its list, the events
// and the log. The manager is made in the fixture's constructor, so it is there before any
// attraction is enabled. Each test makes its attraction, stores the unlock key and only then
// activates the object, since the stored key decides whether it stays on.
class BuildingCtrlTest : public ParkTest {
  protected:
    BuildingCtrlTest() { manager = Make("BuildingMananger")->AddComponent<BuildingMananger>(); }

    BuildingCtrl* Attraction(const std::string& name) {
        return MakeAttraction(name)->GetComponent<BuildingCtrl>();
    }

    BuildingMananger* manager = nullptr;
};

TEST_F(BuildingCtrlTest, OnlyUnlockedAttractionsStayOnAndJoinTheList) {
    BuildingCtrl* locked = Attraction("FerrisWheel");
    BuildingCtrl* open = Attraction("Carousel");
    // The key is the attraction's name followed by IsUnlock. Only Carousel gets one, so the same
    // activation gives opposite results for the two objects.
    PlayerPrefs::SetInt("CarouselIsUnlock", 1);
    locked->gameObject().SetActive(true);
    open->gameObject().SetActive(true);

    EXPECT_FALSE(locked->gameObject().activeSelf()) << "no key: it switched itself off";
    EXPECT_TRUE(open->gameObject().activeSelf());
    ASSERT_EQ(manager->BuildingCount(), 1);
    EXPECT_EQ(manager->buildings[0], open);
    EXPECT_TRUE(BuildingCtrl::IsUnlocked("Carousel"));
    EXPECT_FALSE(BuildingCtrl::IsUnlocked("FerrisWheel"));

    open->gameObject().SetActive(true);  // enabling twice lists it once
    open->gameObject().SetActive(false);
    open->gameObject().SetActive(true);
    EXPECT_EQ(manager->BuildingCount(), 1);
}

TEST_F(BuildingCtrlTest, SwitchingOffLeavesTheListAndSendsTheVisitorsAway) {
    BuildingCtrl* open = Attraction("Carousel");
    PlayerPrefs::SetInt("CarouselIsUnlock", 1);
    open->gameObject().SetActive(true);
    std::vector<std::string> sentAway;
    // Listening starts after the attraction is on, so sentAway holds what switching off sends: one
    // event carrying the attraction's name.
    MyEventCenter::AddListener(
        MyEventType::TouristAIGoOut,
        CallBack<std::string>([&](std::string name) { sentAway.push_back(name); }));

    open->gameObject().SetActive(false);

    EXPECT_EQ(manager->BuildingCount(), 0);
    EXPECT_EQ(sentAway, std::vector<std::string>{"Carousel"});
    EXPECT_TRUE(log.contains("移除Carousel"));
}

TEST_F(BuildingCtrlTest, TheAppearAnimationPlaysOnTheNextDelayedCallPass) {
    BuildingCtrl* open = Attraction("Carousel");
    PlayerPrefs::SetInt("CarouselIsUnlock", 1);
    open->gameObject().SetActive(true);
    auto* animator = open->animator[0].get();
    // Turned off by hand first, so that finding it enabled a frame later shows the delayed call
    // ran; an animator that was already on would prove nothing.
    animator->setEnabled(false);

    open->PlayAppearAnim();
    EXPECT_FALSE(animator->enabled()) << "not at once";
    Frames(1);
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(animator->currentStateName(), "Appear");
}

}  // namespace
}  // namespace parktest
