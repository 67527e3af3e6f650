// The chest room, loaded from its template under a panel manager: visits cycle 0, 1, 2 and
// decide how early the trail can come; every pick spends a key and pays once; the ad for three
// more keys pays only a grant for the open visit; trail wins cycle through trails 1 to 3; the
// gem pool is drawn without repeat and never spins when it runs dry; the pop-up pushes the
// marked pictures behind it while it is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "ads/ThreadedCallbackManager.h"
#include "core/TagIDs.h"
#include "levels/ui/ChestButton.h"
#include "levels/ui/ChestCtrl.h"
#include "levels/ui/CloseImage.h"
#include "levels/ui/CoinTweenPanel.h"
#include "levels/ui/GemRewardCount.h"
#include "levels/ui/MyUIManager.h"
#include "levels/ui/TopRewardPanel.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/ads/AdsTest.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using nlohmann::json;

// Plays whole visits on the real room template: SetUp puts the room, the gem counter, the panel
// manager, a fake ad network and the main-thread callback queue together, Open starts a visit, and
// the picks go through the chests' own buttons. Results are read back from the chests' contents,
// the room's counters and the stored preferences, where each trail has its own keys, spelled by
// TrailKey. Much of the room runs on delays, so tests must let time pass between a press and its
// effect.
std::string TrailKey(int n, const char* suffix) {
    return "BallTrail" + std::to_string(n) + suffix;
}

class ChestRoomTest : public LevelRoadTest {
  protected:
    void SetUp() override {
        UseShippedAssets();
        engine::Screen::SetSize(750, 1334);
        // A fixed seed gives the same draws on each run, so the tests that play many rounds to see
        // chance at work cannot pass one day and fail the next.
        engine::Random::InitState(7);

        GameObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::GraphicRaycaster>();
        GameObject* counterObject = Make("CoinTweenPanel");
        counterObject->SetParent(canvas);
        counter = counterObject->AddComponent<CoinTweenPanel>();

        const GameObject* roomTemplate = engine::Resources::LoadTemplate("UI/ChestPanel");
        ASSERT_NE(roomTemplate, nullptr) << ErrorLines();
        room = engine::Instantiate(*roomTemplate, &canvas->transform());
        room->setName("ChestPanel");  // as the scene names its copy
        ctrl = room->GetComponent<ChestCtrl>();
        ASSERT_NE(ctrl, nullptr);

        GameObject* uiObject = Make("UIManager");
        // Kept inactive until the fields are filled in; otherwise the manager would wake with its
        // panel and counter still null.
        uiObject->SetActive(false);
        ui = uiObject->AddComponent<MyUIManager>();
        ui->chestPanel = room;
        ui->coinTweenPanel = counter;
        ui->coinEndTrans = counterObject;
        uiObject->SetActive(true);

        network = Make("Network")->AddComponent<adstest::FakeNetworkManager>();
        Make("ThreadedCallbackManager")->AddComponent<ThreadedCallbackManager>();
        MakeSoundPlayer(30);
        // Gives the new components frames to start in before a test touches them.
        Frames(2);
    }

    // Opens a visit with the stored visit counter `visit` and waits until everything popped in.
    void Open(int visit) {
        // Stored before the room opens, because opening reads the counter and writes the next one:
        // visit 1 leaves 2 behind.
        PlayerPrefs::SetInt(TagIDs::OpenChestCount, visit);
        ui->OpenChestPanel();
        Seconds(2.0f);
    }
    // Joins the logged errors so that a failed check can print why the room did not load or closed
    // early.
    std::string ErrorLines() const {
        std::string text;
        for (const auto& line : log.lines(engine::LogLevel::Error)) {
            text += line.text + "\n";
        }
        return text;
    }
    GameObject* Child(const std::string& path) const { return room->FindChild(path); }
    ChestButton* Chest(int i) const {
        // Chests are numbered from 0 in the tests and from 1 in the template, so index 0 is
        // Chest1.
        return Child("Chests/Chest" + std::to_string(i + 1))->GetComponent<ChestButton>();
    }
    engine::Button* ButtonOf(const std::string& path) const {
        return Child(path)->GetComponent<engine::Button>();
    }
    // A press on chest i, as the player makes it.
    void Pick(int i) { Chest(i)->GetComponent<engine::Button>()->Click(); }
    // Whether chest i would take a press now.
    bool Pressable(int i) const {
        const engine::Button* press = Chest(i)->button.get();
        return press->isActiveAndEnabled() && press->IsInteractable();
    }
    // Tells something only about an opened chest, since the content is decided by the pick.
    bool HoldsTrail(int i) const { return Chest(i)->_propImage->activeSelf(); }
    int Amount(int i) const {
        // std::stoi throws on text that is not a number. A chest whose draw found the pool dry
        // still reads as 0.
        return std::stoi(Chest(i)->_gemNum->GetComponent<engine::Text>()->text());
    }
    // Looks at the whole chain of parents, so everything in a closed room counts as not shown,
    // whatever its own switch says.
    bool Shown(const std::string& path) const { return Child(path)->activeInHierarchy(); }
    // Only x is read: 0 stands for not yet popped in or spent, 1 for fully there.
    float ScaleOf(const std::string& path) const { return Child(path)->transform().localScale().x; }
    static int Gems() { return PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0); }
    static int Sent(const std::string& name) {
        const auto events = engine::SocialSdk::Instance().AppEventTexts();
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
    static int AdEvents(const std::string& placement) {
        const auto events = engine::GameAnalyticsSdk::Instance().Events();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) {
            return e.kind == engine::AnalyticsEvent::Kind::Ad && e.adPlacement == placement &&
                   e.adSdkName == "Tivra" && e.adType == engine::AnalyticsAdType::RewardedVideo;
        }));
    }
    // Picks chests first..last - 1 in order, leaving time for each to open.
    std::vector<int> PickRange(int first, int last) {
        // The range is half open and counts from 0, while the result holds pick numbers from 1.
        // The two agree only because the tests pick the chests in order from the first: chest
        // index 2 is the third pick.
        std::vector<int> trails;
        for (int i = first; i < last; ++i) {
            Pick(i);
            Seconds(0.1f);
            if (HoldsTrail(i)) {
                trails.push_back(i + 1);  // the pick number
            }
        }
        return trails;
    }
    // The three keys are spent: the ad button is up, it is pressed and the reward granted.
    void WatchAdForKeys() {
        // The ad button comes up a little over a second after the third key is spent, so the press
        // has to wait for it.
        Seconds(1.6f);
        // A failed ASSERT leaves only this helper, and the calling test goes on, so its later
        // checks may fail as a result.
        ASSERT_TRUE(Shown("AdButton"));
        ButtonOf("AdButton")->Click();
        network->Grant();
        // The grant is handed over to the main thread, so the keys are back only after a frame.
        Frames(1);
    }
    void CloseRoom() {
        Seconds(2.0f);  // the last chest's pop-up has come
        ctrl->ClosePanel();
        Frames(1);
    }

    GameObject* room = nullptr;
    ChestCtrl* ctrl = nullptr;
    MyUIManager* ui = nullptr;
    CoinTweenPanel* counter = nullptr;
    adstest::FakeNetworkManager* network = nullptr;
};

TEST_F(ChestRoomTest, TheFirstOfEveryThreeVisitsGivesTheTrailWithinItsFirstThreePicks) {
    std::map<int, int> trailPick;  // pick number -> visits that gave the trail there
    for (int round = 0; round < 12; ++round) {
        PlayerPrefs::SetInt(TagIDs::GotKeyNum, 3);
        // Even rounds store 0 and odd rounds 3; both must open visit 0 and leave 1 as the next.
        Open(round % 2 == 0 ? 0 : 3);  // 3 and more start the cycle again
        EXPECT_EQ(ctrl->_openChestCount, 0);
        EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::OpenChestCount, 0), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::GotKeyNum, -1), 0) << "the keys were spent";
        std::vector<int> trails = PickRange(0, 3);
        WatchAdForKeys();
        const std::vector<int> later = PickRange(3, 6);
        WatchAdForKeys();
        const std::vector<int> last = PickRange(6, 9);
        ASSERT_EQ(trails.size(), 1u) << "round " << round;
        EXPECT_TRUE(later.empty() && last.empty()) << "one trail per visit";
        ++trailPick[trails.front()];
        CloseRoom();
    }
    // The two counts rule out a trail that always waits for the third pick and one that never
    // needs to. Twelve rounds are enough to see both with the seed set in SetUp.
    EXPECT_GT(trailPick[3], 0) << "the third pick is the last chance";
    EXPECT_GT(trailPick[1] + trailPick[2], 0) << "the trail can come by chance before";
}

TEST_F(ChestRoomTest, OtherVisitsGiveOnlyGemsInTheirFirstSixPicksAndTheTrailByTheNinth) {
    for (int round = 0; round < 8; ++round) {
        // Alternates between visits 1 and 2, which follow the same rule.
        const int visit = 1 + round % 2;
        Open(visit);
        EXPECT_EQ(ctrl->_openChestCount, visit);
        EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::OpenChestCount, 0), visit + 1);
        EXPECT_TRUE(PickRange(0, 3).empty());
        WatchAdForKeys();
        EXPECT_TRUE(PickRange(3, 6).empty());
        WatchAdForKeys();
        const std::vector<int> trails = PickRange(6, 9);
        ASSERT_EQ(trails.size(), 1u) << "round " << round;
        EXPECT_GE(trails.front(), 7);

        // The multiset keeps repeated amounts and so counts the gem chests, nine less the one
        // trail. The set made from it drops repeats, so equal sizes prove that no pool entry was
        // paid twice.
        std::multiset<int> amounts;
        for (int i = 0; i < 9; ++i) {
            if (!HoldsTrail(i)) {
                amounts.insert(Amount(i));
            }
        }
        EXPECT_EQ(amounts.size(), 8u);
        EXPECT_EQ(std::set<int>(amounts.begin(), amounts.end()).size(), 8u)
            << "eight distinct pool entries";
        EXPECT_TRUE(Shown("ExitButton")) << "the ninth pick offers the way out";
        CloseRoom();
    }
}

TEST_F(ChestRoomTest, AVisitWithoutAdsOnTheSecondOrThirdVisitGivesNoTrail) {
    for (const int visit : {1, 2}) {
        Open(visit);
        // Without an ad the visit ends after three picks, well short of the seventh, the first at
        // which these visits can give the trail.
        EXPECT_TRUE(PickRange(0, 3).empty());
        Seconds(3.5f);
        EXPECT_TRUE(Shown("ThanksButton"));
        EXPECT_FLOAT_EQ(ScaleOf("ThanksButton"), 1.0f) << "popped in three seconds after";
        ButtonOf("ThanksButton")->Click();
        EXPECT_FALSE(room->activeSelf());
        EXPECT_EQ(PlayerPrefs::GetInt(TrailKey(visit, "isUnlock"), 0), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::GotTrailNum, 0), 0);
    }
}

TEST_F(ChestRoomTest, VisitsCycleThroughZeroOneAndTwo) {
    std::vector<int> visits;
    // Seven openings make two full cycles and the start of a third, so the step from 2 back to 0
    // is seen twice.
    for (int i = 0; i < 7; ++i) {
        ui->OpenChestPanel();
        Frames(1);
        visits.push_back(ctrl->_openChestCount);
        ui->CloseChestPanel();
        Frames(1);
    }
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    PlayerPrefs::SetInt(TagIDs::OpenChestCount, 9);
    ui->OpenChestPanel();
    EXPECT_EQ(ctrl->_openChestCount, 0) << "a counter past the cycle starts it again";
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::OpenChestCount, 0), 1);
}

TEST_F(ChestRoomTest, EachGemChestIsCreditedOnceThroughTheFlyInOnGameTime) {
    Open(1);
    const int before = Gems();
    Pick(4);
    const int amount = Amount(4);
    EXPECT_GT(amount, 0);
    engine::Time::setTimeScale(0.0f);  // a full-screen ad
    // Were the payment timed by the real clock, these three seconds would be long enough for it to
    // land.
    Seconds(3.0f);
    EXPECT_EQ(Gems(), before) << "nothing moves while time stands still";
    engine::Time::setTimeScale(1.0f);
    // Game time since the pick is 0.9 s here and 1.6 s after the next wait. The gems set off at
    // 1.0 s and are credited at 1.5 s, so the two checks stand on either side of that moment.
    Seconds(0.9f);
    EXPECT_EQ(Gems(), before) << "paid a second after the pick, when the gems fly";
    Seconds(0.7f);
    EXPECT_EQ(Gems(), before + amount) << "credited 0.5 s into the flight";
    Seconds(3.0f);
    EXPECT_EQ(Gems(), before + amount) << "and only once";
}

TEST_F(ChestRoomTest, APickSpendsTheRightmostKeyAndTheChestOpensOnce) {
    Open(1);
    const auto keyScale = [this](int slot) {
        return ScaleOf("Keys/Slot" + std::to_string(slot) + "/Key");
    };
    EXPECT_FLOAT_EQ(ScaleOf("Keys/Slot1"), 1.0f) << "the slots popped in";
    engine::Animator* box = Chest(0)->anim.get();
    EXPECT_EQ(box->currentStateName(), "ChestRotate");
    EXPECT_TRUE(box->enabled()) << "rotating once popped in";

    // Emptied so that the single sound expected below is the pick's own and not left over from the
    // opening of the room.
    engine::AudioOutput::Current().Clear();
    Pick(0);
    // Keys go from slot 3 down to slot 1, so after one pick slot 2 still has its key.
    EXPECT_FLOAT_EQ(keyScale(3), 0.0f);
    EXPECT_FLOAT_EQ(keyScale(2), 1.0f);
    EXPECT_EQ(box->currentStateName(), "open");
    const auto sounds = engine::AudioOutput::Current().EventsOf("PlayOneShot");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds.front().clip, "c28");

    // The count staying at 1 shows that the second press neither spends a key nor pays again.
    Pick(0);
    EXPECT_EQ(ctrl->_selectNum, 1) << "an opened chest takes no press";
    Seconds(1.0f);
    EXPECT_NEAR(Chest(0)->_bg->transform().localScale().x, ChestButton::kContentScale, 1e-4);
    EXPECT_NEAR(Chest(0)->_bg->transform().localPosition().y, 0.0f, 1e-4) << "lifted and back";
    Seconds(0.6f);
    EXPECT_FALSE(box->gameObject().activeSelf()) << "the chest goes, the content stays";
}

TEST_F(ChestRoomTest, AnAdGrantBringsThreeKeysBackForTheChestsNotOpened) {
    Open(1);
    PickRange(0, 3);
    // Covers the six unopened chests as well: with the keys gone, a chest takes no press even
    // though it is still closed.
    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(Pressable(i)) << "no key left for chest " << i;
    }
    Seconds(1.2f);
    EXPECT_TRUE(Shown("AdButton"));
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ScaleOf("AdButton"), 1.0f);
    EXPECT_TRUE(ButtonOf("AdButton")->GetComponent<engine::Animator>()->enabled());
    EXPECT_NEAR(room->FindChild("Keys")->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f, 1e-4);

    ButtonOf("AdButton")->Click();
    network->Grant();
    Frames(1);
    EXPECT_EQ(AdEvents("OnAdBtnClick"), 1);
    EXPECT_EQ(Sent("Ad_complete"), 1);
    EXPECT_FALSE(Shown("AdButton"));
    EXPECT_FALSE(Shown("ThanksButton"));
    // The thanks button falls due three seconds after the last key is spent. This wait runs past
    // that time, so a timer that was still going would show the button.
    Seconds(3.5f);
    EXPECT_FALSE(Shown("ThanksButton")) << "the pending thanks button was called off";
    EXPECT_FLOAT_EQ(ScaleOf("Keys/Slot3/Key"), 1.0f);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Pressable(i), i >= 3) << "chest " << i << ": opened ones stay closed";
    }
    // The count goes on from 3 to 4 instead of starting over, since the rules for the trail depend
    // on the number of picks in the whole visit.
    Pick(3);
    EXPECT_EQ(ctrl->_selectNum, 4);
}

TEST_F(ChestRoomTest, AGrantThatNeverComesOrComesAfterTheRoomClosedGivesNoKeys) {
    Open(1);
    PickRange(0, 3);
    Seconds(1.6f);
    ButtonOf("AdButton")->Click();
    Seconds(5.0f);  // no grant
    EXPECT_FALSE(Pressable(5));
    EXPECT_TRUE(Shown("ThanksButton")) << "the player can still leave";
    ButtonOf("ThanksButton")->Click();
    // The room closed with the ad still unanswered, so this grant belongs to a visit that is over
    // and must not open the room again.
    network->Grant();
    Frames(2);
    EXPECT_FALSE(room->activeSelf());

    // The next visit spends its keys; the old grant must not refill them either.
    Open(1);
    PickRange(0, 3);
    Seconds(1.6f);
    // Nobody pressed the ad button in this visit, so only the earlier request could answer. Keys
    // coming back here would mean that a grant is not tied to its own visit.
    network->Grant();
    Frames(2);
    EXPECT_FALSE(Pressable(5));
    EXPECT_TRUE(Shown("AdButton")) << "still on offer";
    EXPECT_EQ(ctrl->_selectNum, 3);
}

// A stored number from 0 to 2 gives the next trail, so 2 gives 3. Anything outside that range,
// such as 3, 7 or -2, starts again at trail 1.
struct TrailCase {
    const char* name;
    int gotTrailNum;  // stored before the win
    int won;          // the trail unlocked and put in use
};

class ChestTrailTest : public ChestRoomTest, public ::testing::WithParamInterface<TrailCase> {};

TEST_P(ChestTrailTest, AWinUnlocksAndSelectsTheNextOfTrailsOneToThree) {
    const TrailCase& c = GetParam();
    Open(1);
    PlayerPrefs::SetInt(TagIDs::GotTrailNum, c.gotTrailNum);
    // Marks trails 0 to 4 as in use. The win must clear 0 to 3 except its own, and the mark on 4,
    // which is no real trail, shows that the clearing stops at 3.
    for (int n = 0; n <= 4; ++n) {
        PlayerPrefs::SetInt(TrailKey(n, "isUsing"), 1);
    }
    // Gives the chest its reward directly, so the case needs neither keys nor the draw that
    // decides when a trail comes.
    Chest(0)->SetRewardType(ChestRewardType::TopReward);
    for (int n = 0; n <= 4; ++n) {
        // The conditional takes in the whole or-expression: 1 for the trail won and for 4, 0 for
        // the others.
        EXPECT_EQ(PlayerPrefs::GetInt(TrailKey(n, "isUsing"), 0), n == c.won || n == 4 ? 1 : 0)
            << "trail " << n;
    }
    EXPECT_EQ(PlayerPrefs::GetInt(TrailKey(c.won, "isUnlock"), 0), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(TrailKey(4, "isUnlock"))) << "there is no trail 4";
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::GotTrailNum, -1), c.won);
    EXPECT_EQ(Chest(0)->_propImage->GetComponent<engine::Image>()->sprite(),
              Chest(0)->topRewardSprite[c.won - 1]);
    EXPECT_FALSE(Shown("TopRewardPanel"));
    // Just past the one-second delay, after the check above found the pop-up still hidden.
    Seconds(1.05f);
    EXPECT_TRUE(Shown("TopRewardPanel")) << "the pop-up a second later";
}

// The generator's names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ChestTrailTest,
                         ::testing::Values(TrailCase{"first", 0, 1}, TrailCase{"second", 1, 2},
                                           TrailCase{"third", 2, 3},
                                           TrailCase{"after_the_last_back_to_one", 3, 1},
                                           TrailCase{"counter_past_the_end", 7, 1},
                                           TrailCase{"negative_counter", -2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChestRoomTest, ATrailPastTheEndOfTheChestsPicturesIsTheFirstTrail) {
    Open(1);
    // With two pictures left, the stored 2 would lead to trail 3, which has none. Trail 1 is given
    // instead, and the picture, the unlock and the stored number must all agree on it.
    Chest(0)->topRewardSprite.resize(2);
    PlayerPrefs::SetInt(TagIDs::GotTrailNum, 2);
    Chest(0)->SetRewardType(ChestRewardType::TopReward);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::GotTrailNum, -1), 1) << "the keys follow the picture";
    EXPECT_EQ(PlayerPrefs::GetInt(TrailKey(1, "isUsing"), 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(TrailKey(3, "isUnlock"), 0), 0);
    EXPECT_EQ(Chest(0)->_propImage->GetComponent<engine::Image>()->sprite(),
              Chest(0)->topRewardSprite[0]);
}

TEST_F(ChestRoomTest, TheRoomShowsThePictureOfTheNextTrail) {
    // Pictures count from 0, so the stored number is itself the index of the next trail's picture
    // while it is below 3; 3 wraps to the first.
    for (const auto& [stored, picture] : {std::pair{0, 0}, {2, 2}, {3, 0}}) {
        PlayerPrefs::SetInt(TagIDs::GotTrailNum, stored);
        Open(1);
        EXPECT_EQ(Child("HighestReward")->GetComponent<engine::Image>()->sprite(),
                  ctrl->trailSprite[picture]);
        EXPECT_EQ(Child("TopRewardPanel/BG/TrailImage")->GetComponent<engine::Image>()->sprite(),
                  ctrl->trailSprite[picture]);
        ctrl->ClosePanel();
    }
}

TEST(GemRewardCountTest, DrawsUniformlyAmongTheUndrawnAndStopsWhenNoneIsLeft) {
    engine::Random::InitState(3);
    std::map<int, int> counts;
    for (int run = 0; run < 3000; ++run) {
        // A draw marks its entry, so each run needs a new pool. With 20 already marked, three
        // entries share 3000 runs, about 1000 each; the tolerance of 120 is more than four
        // standard deviations of about 26.
        std::vector<GemRewardCount> pool{{10, false}, {20, true}, {30, false}, {40, false}};
        ++counts[DrawGemRewardCount(pool)];
    }
    EXPECT_EQ(counts.count(20), 0u) << "a drawn entry is never drawn again";
    for (const int amount : {10, 30, 40}) {
        EXPECT_NEAR(counts[amount], 1000, 120) << amount;
    }

    std::vector<GemRewardCount> pool{{5, false}, {6, false}};
    // The two draws may come in either order, and the set compares them without regard to it.
    std::set<int> drawn{DrawGemRewardCount(pool), DrawGemRewardCount(pool)};
    EXPECT_EQ(drawn, (std::set<int>{5, 6}));
    EXPECT_EQ(DrawGemRewardCount(pool), 0) << "an exhausted pool gives nothing, at once";
    std::vector<GemRewardCount> empty;
    EXPECT_EQ(DrawGemRewardCount(empty), 0);
}

TEST_F(ChestRoomTest, APoolShorterThanThePicksPaysWhatItHasAndTheRestShowsNothing) {
    // Both amounts start out marked as drawn. If opening did not clear the marks, all three chests
    // would show 0.
    ctrl->gemRewardCount = {{25, true}, {35, true}};  // the visit clears the marks
    Open(1);
    const int before = Gems();
    PickRange(0, 3);
    // Three picks from two amounts: 25 and 35 are paid in some order, 60 in all, and the third
    // chest shows 0 and adds nothing.
    EXPECT_EQ(std::set<int>({Amount(0), Amount(1), Amount(2)}), (std::set<int>{0, 25, 35}));
    Seconds(2.0f);
    EXPECT_EQ(Gems(), before + 60);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "every amount of the gem pool is drawn"));
}

TEST_F(ChestRoomTest, ThePopUpPutsMarkedPicturesBehindItUntilItCloses) {
    GameObject* badge = Make("Badge");
    // One picture is sorted through a canvas and the other through a sprite renderer, so both
    // kinds have to be pushed back. Their orders differ, 2 and 1, so the restore must bring back
    // each one's own value.
    auto* badgeCanvas = badge->AddComponent<engine::Canvas>();
    badgeCanvas->setSortingOrder(2);
    badge->AddComponent<CloseImage>();
    GameObject* truck = Make("Truck");
    auto* truckSprite = truck->AddComponent<engine::SpriteRenderer>();
    truckSprite->setSortingOrder(1);
    truck->AddComponent<CloseImage>();
    // Lets the marked pictures start before the pop-up looks for them.
    Frames(1);

    Open(1);
    Chest(0)->SetRewardType(ChestRewardType::TopReward);
    Seconds(1.1f);
    ASSERT_TRUE(Shown("TopRewardPanel"));
    EXPECT_EQ(badgeCanvas->sortingOrder(), -1);
    EXPECT_EQ(truckSprite->sortingOrder(), -1);
    EXPECT_FLOAT_EQ(ScaleOf("TopRewardPanel/CloseButton"), 0.0f) << "the close button comes last";
    Seconds(1.3f);
    EXPECT_FLOAT_EQ(ScaleOf("TopRewardPanel/BG"), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf("TopRewardPanel/CloseButton"), 1.0f);

    ButtonOf("TopRewardPanel/CloseButton")->Click();
    EXPECT_FALSE(Shown("TopRewardPanel"));
    EXPECT_EQ(badgeCanvas->sortingOrder(), 2);
    EXPECT_EQ(truckSprite->sortingOrder(), 1);
    EXPECT_TRUE(log.contains("关闭"));

    // Leaving the room while the pop-up is up brings the pictures back too.
    Chest(1)->SetRewardType(ChestRewardType::TopReward);
    Seconds(1.1f);
    EXPECT_EQ(badgeCanvas->sortingOrder(), -1);
    // Closes the room and not the pop-up, so the restore cannot depend on the pop-up's own close
    // button.
    ctrl->ClosePanel();
    EXPECT_EQ(badgeCanvas->sortingOrder(), 2);
    EXPECT_EQ(truckSprite->sortingOrder(), 1);
}

// A visit played by a finger on the template's named buttons.
TEST_F(ChestRoomTest, AVisitIsPlayedByTappingTheRoomsButtonsByName) {
    // Taps the named targets ten frames apart and runs five frames past the last slot: two targets
    // tap at frames 0 and 10 and run 25 frames. The finger lives only inside this call, so the
    // script has to finish here, and each problem it met is reported as a failure of its own.
    const auto play = [this](const std::vector<std::string>& targets) {
        json events = json::array();
        int frame = 0;
        for (const std::string& target : targets) {
            events.push_back({{"frame", frame}, {"kind", "tap"}, {"target", target}});
            frame += 10;
        }
        engine::TouchScriptPlayer finger(engine::TouchScript::Parse({{"events", events}}));
        finger.Play();
        Frames(frame + 5);
        EXPECT_TRUE(finger.finished());
        for (const auto& error : finger.errors()) {
            ADD_FAILURE() << error;
        }
    };
    // The full path from the canvas down, which holds only because SetUp renamed the copy of the
    // template to ChestPanel.
    const auto chest = [](int n) { return "Canvas/ChestPanel/Chests/Chest" + std::to_string(n); };
    Open(1);
    const int before = Gems();
    play({chest(1)});
    EXPECT_TRUE(room->activeSelf()) << ErrorLines();
    EXPECT_EQ(ctrl->_selectNum, 1);
    play({chest(5), chest(9)});
    EXPECT_EQ(ctrl->_selectNum, 3);
    Seconds(1.5f);
    play({"Canvas/ChestPanel/AdButton"});
    network->Grant();
    Frames(1);
    Seconds(1.0f);
    play({chest(2), chest(3), chest(4)});
    EXPECT_EQ(ctrl->_selectNum, 6);
    Seconds(3.5f);
    play({"Canvas/ChestPanel/ThanksButton"});
    EXPECT_FALSE(room->activeSelf());
    int paid = 0;
    // The same six chests as tapped above, in pick order but counted from 0. On visit 1 the first
    // six picks hold no trail, so each has an amount to add up.
    for (const int i : {0, 4, 8, 1, 2, 3}) {
        EXPECT_FALSE(HoldsTrail(i));
        paid += Amount(i);
    }
    Seconds(2.0f);
    EXPECT_EQ(Gems(), before + paid) << "every opened chest paid, also after the room closed";
}

}  // namespace
}  // namespace leveltest
