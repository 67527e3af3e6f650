// The normal result panel's truck progress bar and reveal, the park button and guide, and the
// keys counted toward the chest room.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/TagIDs.h"
#include "levels/LevelBehaviour.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/levels/ui/SuccessPanelTest.h"

namespace leveltest {
namespace {

using engine::PlayerPrefs;

class SuccessPanelTruckTest : public SuccessPanelTest {
  protected:
    // No time passes after the opening, so a test first sees the panel in its starting state, with
    // the bar still at its old value.
    void Open(int savedLevel, int normalLevel) {
        BuildScene(savedLevel, normalLevel);
        OpenResult(false);
    }
    // Buttons are hidden and shown by their scale here: 0 is hidden, 1 is fully up. Reading x is
    // enough to tell the two apart.
    static float Scale(const engine::Component* c) { return c->transform().localScale().x; }
};

// Level 10 is the last of its block of ten: the bar opens at the 90% of nine finished levels and
// reaches 100% a second later, which triggers the reveal.
TEST_F(SuccessPanelTruckTest, TheTenthLevelFillsTheBarAndRevealsTheTruck) {
    Open(15, 10);
    EXPECT_EQ(normal->carProgressText->text(), "90%");
    EXPECT_FALSE(normal->newCarGroup->gameObject().activeSelf());
    Seconds(1.05f);
    EXPECT_EQ(normal->carProgressText->text(), "100%");
    EXPECT_FLOAT_EQ(normal->carFillImage->fillAmount(), 1.0f);
    EXPECT_TRUE(normal->newCarGroup->gameObject().activeSelf());
    // While the truck is on offer the rest of the panel takes no clicks; accepting or declining
    // has to give it back.
    EXPECT_FALSE(normal->otherGroup->interactable());
    EXPECT_TRUE(normal->showcar->cars[0]->activeSelf());
    EXPECT_FALSE(normal->showcar->cars[1]->activeSelf());
    EXPECT_EQ(normal->carOutlineImage->sprite(), normal->carOutlineSprite[0]);
    auto* animator = normal->getNewCarADButton->gameObject().GetComponent<engine::Animator>();
    // This check falls at 2.95 s, just under 2 s after the bar ended at 1 s. The next one, at 3.35
    // s, also leaves time for the button to grow.
    Seconds(1.9f);
    EXPECT_EQ(Scale(normal->getNewCarADButton.get()), 0.0f) << "the offer waits 2 s";
    Seconds(0.4f);
    EXPECT_EQ(Scale(normal->getNewCarADButton.get()), 1.0f);
    EXPECT_TRUE(animator->enabled());

    normal->getNewCarADButton->Click();
    network->Grant();
    Frames(1);
    // The first reward is picture 0 but truck 1, because truck 0 is the one the player starts
    // with.
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::UsingCar, 0), 1);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(normal->newCarGroup->gameObject().activeSelf());
    EXPECT_TRUE(normal->otherGroup->interactable());
    EXPECT_EQ(normal->otherGroup->alpha(), 1.0f);
}

// Level 11 opens the second block: no level of it was finished before, so the bar runs from 0% to
// 10% and the pictures come from index 1.
TEST_F(SuccessPanelTruckTest, TheEleventhLevelStartsTheBarAgainWithTheNextTruckPicture) {
    Open(16, 11);
    EXPECT_EQ(normal->carProgressText->text(), "0%");
    Seconds(1.1f);
    EXPECT_EQ(normal->carProgressText->text(), "10%");
    EXPECT_FALSE(normal->newCarGroup->gameObject().activeSelf());
    EXPECT_EQ(normal->carOutlineImage->sprite(), normal->carOutlineSprite[1]);
    EXPECT_EQ(normal->carFillImage->sprite(), normal->carFillSprite[1]);
}

// Level 35 lies in the fourth block, index 3, while the scene has two pictures, so index 0 is used
// instead of reading past the list.
TEST_F(SuccessPanelTruckTest, ATruckPastThePictureListsShowsTheFirstPicture) {
    Open(40, 35);
    EXPECT_EQ(normal->carOutlineImage->sprite(), normal->carOutlineSprite[0]);
}

TEST_F(SuccessPanelTruckTest, DecliningTheTruckKeepsTheOldOne) {
    Open(15, 10);
    // The decline button comes up much later than the offer, so the wait is long enough for both.
    Seconds(6.5f);
    EXPECT_EQ(Scale(normal->thanksButton.get()), 1.0f);
    normal->thanksButton->Click();
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::UsingCar, 0), 0);
    EXPECT_FALSE(normal->newCarGroup->gameObject().activeSelf());
    EXPECT_TRUE(normal->otherGroup->interactable());
}

// The park depends on the saved level, which varies here; the normal level stays at 4 in each
// case, so no truck reveal interferes.
struct ParkCase {
    int saved;
    bool button;
    bool guide;
};

// Lets the test framework print a readable parameter when a case fails.
std::ostream& operator<<(std::ostream& os, const ParkCase& c) {
    return os << "saved level " << c.saved;
}

class SuccessPanelParkTest : public SuccessPanelTruckTest,
                             public ::testing::WithParamInterface<ParkCase> {};

// The button comes up with the next button once the bar has filled; the guide half a second
// later, only on the first level of the park.
TEST_P(SuccessPanelParkTest, TheParkButtonFromLevelEightAndItsGuideOnlyAtEight) {
    const ParkCase c = GetParam();
    Open(c.saved, 4);
    // The bar ends at 1 s and the guide is due at 1.5 s. The checks at 1.2 s and 1.6 s lie on
    // either side of that.
    Seconds(1.2f);
    EXPECT_FALSE(normal->parkGuidePanel->activeSelf());
    Seconds(0.4f);
    EXPECT_EQ(Scale(normal->playgroundButton.get()), c.button ? 1.0f : 0.0f);
    EXPECT_EQ(normal->parkGuidePanel->activeSelf(), c.guide);
    EXPECT_EQ(Scale(normal->nextLevelButton.get()), 1.0f);
}

// The cases surround the threshold: 7 is the last level without the park, 8 the first with it, and
// 9 has the button but no guide any more.
INSTANTIATE_TEST_SUITE_P(SavedLevels, SuccessPanelParkTest,
                         ::testing::Values(ParkCase{7, false, false}, ParkCase{8, true, true},
                                           ParkCase{9, true, false}));

// The click at 0.3 s starts the collect while the bar is still running. The panel has to stay open
// for the guide, and the end of the bar must not bring the buttons back after the collect has
// taken them down.
TEST_F(SuccessPanelTruckTest, ACollectBeforeTheBarEndsStillBringsTheParkGuideAtEight) {
    Open(8, 4);
    Seconds(0.3f);
    normal->nextLevelButton->Click();
    Seconds(1.3f);  // the bar ended at 1 s, the guide is due half a second later
    EXPECT_TRUE(normal->gameObject().activeSelf());
    EXPECT_TRUE(normal->parkGuidePanel->activeSelf());
    EXPECT_EQ(Scale(normal->nextLevelButton.get()), 0.0f) << "the buttons stay down";
    EXPECT_FALSE(normal->playgroundButton->interactable());
}

// Each turn opens the panel twice, once with a key and once without. The count must rise by one on
// the first opening and stay put on the second, and the chest room must open on the third key
// only.
TEST_F(SuccessPanelTruckTest, TheThirdKeyOpensTheChestRoomAndKeysSurviveLevelsWithout) {
    Open(5, 3);
    normal->Close();
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::GotKeyNum, 0), 0);
    for (int key = 1; key <= 3; ++key) {
        // Looked up again in each turn, since the level in the scene may have been replaced after
        // the last Close.
        engine::FindObjectOfType<LevelBehaviour>()->gotKeyInThisLevel = true;
        OpenResult(false);
        EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::GotKeyNum, 0), key);
        EXPECT_EQ(chestPanel->activeSelf(), key == 3);
        normal->Close();
        Frames(1);
        OpenResult(false);  // a level without a key
        EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::GotKeyNum, 0), key);
        normal->Close();
        Frames(1);
    }
}

// The stored state before an opening at saved level 5 and the state expected after it. The key
// adds one only when countedFor is not 5 yet.
struct KeyCase {
    const char* name;
    int storedKeys;
    int countedFor;  // the level whose key was counted last, before the panel opens at 5
    int keys;        // after the opening
    bool room;
};

std::ostream& operator<<(std::ostream& os, const KeyCase& c) {
    return os << c.name;
}

class SuccessPanelKeyTest : public SuccessPanelTruckTest,
                            public ::testing::WithParamInterface<KeyCase> {};

// A panel opened again for a level whose key it counted already (the game was killed before
// the collect, or the level was replayed for an ad) leaves the count alone, but still opens a
// room its third key earned.
TEST_P(SuccessPanelKeyTest, ALevelsKeyCountsOnceHoweverOftenItsPanelOpens) {
    const KeyCase c = GetParam();
    BuildScene(5, 3);
    // Written after the scene is built and right before the opening, so the panel starts from
    // exactly these values.
    PlayerPrefs::SetInt(TagIDs::GotKeyNum, c.storedKeys);
    PlayerPrefs::SetInt(TagIDs::KeyCountedForLevel, c.countedFor);
    engine::FindObjectOfType<LevelBehaviour>()->gotKeyInThisLevel = true;
    OpenResult(false);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::GotKeyNum, 0), c.keys);
    // The mark ends at 5 in every case, whether this opening counted the key or an earlier one
    // did.
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::KeyCountedForLevel, 0), 5);
    EXPECT_EQ(chestPanel->activeSelf(), c.room);
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Openings, SuccessPanelKeyTest,
    ::testing::Values(KeyCase{"a_new_level", 1, 4, 2, false},
                      KeyCase{"the_same_level_again", 2, 5, 2, false},
                      KeyCase{"the_third_key", 2, 4, 3, true},
                      KeyCase{"the_third_key_again_before_its_room_opened", 3, 5, 3, true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace leveltest
