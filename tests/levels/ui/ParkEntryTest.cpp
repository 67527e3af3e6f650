// The level scene's ways into the park as the scene data has them: the home screen's park
// entry, hidden before level 8 and opening the park from it, its tip badge once a park timer
// left running has finished, and the result panel's guide at level 8, which lifts the park
// button above its mask, points at it with a hand and still lets it open the park.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Globe.h"
#include "core/TagIDs.h"
#include "levels/ui/MyUIManager.h"
#include "park/MenuButtonParkTipsCtrl.h"
#include "platform/engine/FakeWallClock.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/ScopedWallClock.h"
#include "platform/engine/World.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "tests/levels/road/LevelSceneTest.h"

namespace leveltest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

constexpr const char* kEntry = "Canvas/MainPanel/ParkEntryButton";

class ParkEntryTest : public LevelSceneTest {
  protected:
    ParkEntryTest() {
        clock->SetLocal({2024, 6, 1, 12, 0, 0});
        MenuButtonParkTipsCtrl::setClose(false);
        Globe::nextSceneName.clear();
    }
    ~ParkEntryTest() override { MenuButtonParkTipsCtrl::setClose(false); }

    // The level scene at `level` with the home screen up, as after "home" on a result panel.
    void OpenHome(int level) {
        Open(level);
        MyUIManager::Instance()->OpenMainPanel();
        Frames(1);
    }
    static GameObject* Entry() { return engine::Find(kEntry); }
    static float Scale(const GameObject* object) { return object->transform().localScale().x; }
    std::string Scene() { return runtime->scenes().active().name(); }
    // Runs until the park has opened, or `seconds` have passed; true when it opened.
    bool RunUntilThePark(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (Scene() == "AmusementPark") {
                return true;
            }
            Frames(1);
        }
        return Scene() == "AmusementPark";
    }

    std::shared_ptr<engine::FakeWallClock> clock = std::make_shared<engine::FakeWallClock>();
    engine::ScopedWallClock installed{clock};
};

struct EntryCase {
    int savedLevel;
    float scale;
    bool opensThePark;
};

std::ostream& operator<<(std::ostream& os, const EntryCase& c) {
    return os << "saved level " << c.savedLevel;
}

class ParkEntryLevelTest : public ParkEntryTest, public ::testing::WithParamInterface<EntryCase> {};

// Hidden at scale 0 the entry has no area a finger could hit: a tap where it would be leaves
// the player on the home screen.
TEST_P(ParkEntryLevelTest, TheHomeScreensParkEntryFromLevelEight) {
    const EntryCase c = GetParam();
    OpenHome(c.savedLevel);
    ASSERT_NE(Entry(), nullptr);
    EXPECT_TRUE(Entry()->activeInHierarchy());
    EXPECT_FLOAT_EQ(Scale(Entry()), c.scale);
    EXPECT_FALSE(engine::Find(std::string(kEntry) + "/Tips")) << "no park timer has run";

    Tap(kEntry);
    EXPECT_EQ(RunUntilThePark(5.0f), c.opensThePark) << Scene();
    if (!c.opensThePark) {
        EXPECT_EQ(Scene(), "MyMainScene");
        EXPECT_TRUE(PanelShown("Canvas/MainPanel"));
        EXPECT_EQ(Globe::nextSceneName, "");
    }
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SavedLevelNum), c.savedLevel) << "nothing is paid";
}

INSTANTIATE_TEST_SUITE_P(SavedLevels, ParkEntryLevelTest,
                         ::testing::Values(EntryCase{7, 0.0f, false}, EntryCase{8, 0.9f, true},
                                           EntryCase{12, 0.9f, true}));

struct TipCase {
    const char* name;
    bool timerLeftRunning;  // a 45 s park timer was running when the park closed
    int secondsSince;
    bool badge;
};

std::ostream& operator<<(std::ostream& os, const TipCase& c) {
    return os << c.name;
}

class ParkEntryTipTest : public ParkEntryTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(ParkEntryTipTest, TheBadgeShowsOnceTheParkTimerLeftRunningHasFinished) {
    const TipCase c = GetParam();
    if (c.timerLeftRunning) {
        // As the park's timers record themselves: cleared when one starts, the shortest one
        // still running noted when the park closes.
        MenuButtonParkTipsCtrl::EnterParkCleanData();
        MenuButtonParkTipsCtrl::ForbackUpdateData(45);
    }
    clock->Advance(std::chrono::seconds(c.secondsSince));
    OpenHome(9);
    const GameObject* badge = engine::Find(std::string(kEntry) + "/Tips");
    EXPECT_EQ(badge != nullptr, c.badge);
    Seconds(1.6f);
    const auto* pulse = Entry()->GetComponent<engine::TweenAnimation>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(pulse->IsPlaying(), c.badge) << "the entry pulses with its badge";
    if (c.badge) {
        engine::Tween(pulse->tween()).Rewind();
        EXPECT_FLOAT_EQ(Scale(Entry()), 1.0f) << "grown to full size, the pulse swings about it";
    } else {
        EXPECT_FLOAT_EQ(Scale(Entry()), 0.9f);
    }
    EXPECT_TRUE(Entry()->GetComponent<engine::Button>()->interactable());
}

INSTANTIATE_TEST_SUITE_P(Timers, ParkEntryTipTest,
                         ::testing::Values(TipCase{"no_timer", false, 600, false},
                                           TipCase{"timer_still_running", true, 30, false},
                                           TipCase{"timer_finished", true, 46, true}),
                         [](const ::testing::TestParamInfo<TipCase>& info) {
                             return std::string(info.param.name);
                         });

// Level 8 is won and the result panel left to run until its guide is up; the finger then taps
// the park button by name, wherever the guide has put it.
TEST_F(ParkEntryTest, TheParkGuideAtLevelEightLiftsTheParkButtonWhichStillOpensThePark) {
    nlohmann::json script = engine::SceneLoader::ReadJsonFile(std::string(GAME_ASSETS_DIR) +
                                                              "/touch/level08_to_park.json");
    script["events"].erase(script["events"].size() - 1);  // everything but the park tap
    PlayerPrefs::SetInt(TagIDs::NormalLevelNum, 8);
    PlayerPrefs::SetInt(TagIDs::SavedLevelNum, 8);
    PlayScript(engine::TouchScript::Parse(script, "level 8 won"));
    runtime->scenes().OpenNow("MyMainScene");

    const GameObject* guide = nullptr;
    for (int frame = 0; frame < 20 * 60 && !guide; ++frame) {
        Frames(1);
        guide = engine::Find("Canvas/SuccessPanel/ParkGuidePanel");
    }
    ASSERT_NE(guide, nullptr) << "the guide comes up at level 8";
    EXPECT_TRUE(finger->errors().empty());
    Seconds(0.5f);  // the park button has popped in
    const GameObject* button = engine::Find("ParkButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parent(), guide) << "lifted above the guide's mask";
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    EXPECT_TRUE(button->GetComponent<engine::Button>()->interactable());
    const GameObject* hand = engine::Find("Canvas/SuccessPanel/ParkGuidePanel/Hand");
    ASSERT_NE(hand, nullptr) << "the hand points at the button";

    Tap("ParkButton");
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SavedLevelNum), 9) << "the park button collects";
    Seconds(1.6f);
    EXPECT_FALSE(PanelShown("Canvas/SuccessPanel"));
    EXPECT_FALSE(hand->activeSelf()) << "the hand goes with the panel";
    EXPECT_TRUE(RunUntilThePark(5.0f)) << Scene();
}

}  // namespace
}  // namespace leveltest
