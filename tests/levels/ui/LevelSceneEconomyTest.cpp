// The gem economy in the level scene as a player meets it: a won level paid through the result
// panel and the next level carved in the same session, the third key leading to the chest room
// at the tenth level with its new truck, and a skin and a trail chosen in the shop showing on
// the balls.
#include <gtest/gtest.h>

#include <string>

#include "ads/ThreadedCallbackManager.h"
#include "core/TagIDs.h"
#include "levels/Ball.h"
#include "levels/LevelBehaviour.h"
#include "levels/MyLevelManager.h"
#include "levels/ui/BallSkinInfo.h"
#include "levels/ui/BallSkinManager.h"
#include "levels/ui/MyUIManager.h"
#include "levels/ui/SuccessPanel.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/render/MeshFilter.h"
#include "tests/ads/AdsTest.h"
#include "tests/levels/road/LevelSceneTest.h"

namespace leveltest {
namespace {

using engine::PlayerPrefs;

// Builds the path of a recorded touch script below the game's asset folder.
std::string Script(const char* name) {
    return std::string(GAME_ASSETS_DIR) + "/touch/" + name;
}

// The stored balance, 0 when no gems have been saved.
int Gems() {
    return PlayerPrefs::GetInt(TagIDs::SavedGemNum, 0);
}

// Tests set the saved progress first, then open or play a level, because the scene reads those
// values as it starts. After that they act only through taps and waits, and check the result in
// PlayerPrefs and in the scene.
class LevelSceneEconomyTest : public LevelSceneTest {
  protected:
    // Gives an empty name while there is no level manager or no current level, so a comparison
    // fails plainly instead of following a null pointer.
    static std::string LevelName() {
        const MyLevelManager* levels = MyLevelManager::Instance();
        return levels && levels->_currentLevel ? levels->_currentLevel->gameObject().name() : "";
    }
    static std::vector<Ball*> Balls() { return engine::FindObjectsOfType<Ball>(); }
};

TEST_F(LevelSceneEconomyTest, CollectPaysTheLevelOnceAndTheNextLevelIsCarvedInTheSameSession) {
    Play(1, Script("level01.json"));
    Seconds(10.0f);
    ASSERT_TRUE(PanelShown("Canvas/SuccessPanel"));
    // The level's earnings are read before the collect, because the following level may replace
    // the value. The fallback 5 applies when the key is missing.
    const int earned = PlayerPrefs::GetInt(TagIDs::ObtainGemNumInThisLevel, 5);
    EXPECT_GT(earned, 0);
    EXPECT_EQ(Gems(), 0) << "nothing is paid before the collect";

    Seconds(1.5f);  // the truck bar has run and the collect button popped in
    Tap("Canvas/SuccessPanel/Other/NextLevelButton");
    // If this tap also paid, the balance would be twice the earned amount.
    Tap("Canvas/SuccessPanel/Other/NextLevelButton");  // a second tap takes nothing
    Seconds(0.6f);
    EXPECT_EQ(Gems(), earned) << "credited once through the counter";
    Seconds(1.5f);
    EXPECT_FALSE(PanelShown("Canvas/SuccessPanel"));
    // Both level numbers advance together from 1 to 2, and the level object itself is checked as
    // well, so a saved number without a loaded level would not pass.
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SavedLevelNum), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::NormalLevelNum), 2);
    EXPECT_EQ(LevelName(), "Level02");
    EXPECT_TRUE(PanelShown("Canvas/PlayPanel"));
    EXPECT_TRUE(PanelShown("Canvas/Game")) << "the carving area is back";

    PlayScript(engine::TouchScript::Load(Script("level02.json")));
    Seconds(11.0f);
    // An empty error list shows that the touch script ran without trouble, so the win comes from
    // the carving.
    EXPECT_TRUE(finger->errors().empty());
    EXPECT_TRUE(PanelShown("Canvas/SuccessPanel")) << "level 2 won in the same session";
    EXPECT_EQ(Gems(), earned) << "level 2 is not paid before its own collect";
}

TEST_F(LevelSceneEconomyTest, TheTenthLevelWithTheThirdKeyOpensTheChestRoomAndRevealsATruck) {
    PlayerPrefs::SetInt(TagIDs::NormalLevelNum, 10);
    // Two keys are already held and level 10 gives one: 2 + 1 = 3 opens the chest room, which sets
    // the count back to 0.
    PlayerPrefs::SetInt(TagIDs::GotKeyNum, 2);
    Play(10, Script("level10.json"));
    Seconds(13.0f);
    ASSERT_TRUE(PanelShown("Canvas/SuccessPanel"));
    EXPECT_TRUE(PanelShown("Canvas/ChestPanel")) << "the key of level 10 is the third";
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::GotKeyNum), 0) << "the room spends the keys";
    const auto* result = engine::Find("Canvas/SuccessPanel")->GetComponent<SuccessPanel>();
    // Checked before it is followed below; a panel without the group ends the test here instead of
    // crashing it.
    ASSERT_TRUE(result->newCarGroup);
    EXPECT_TRUE(result->newCarGroup->gameObject().activeSelf()) << "a new truck every ten levels";

    Seconds(2.0f);  // the chests have popped in
    // Three chests are opened, one for each key spent. Any of them may hold the top reward, so the
    // trail is checked only after all three.
    for (const char* chest : {"Chest1", "Chest5", "Chest9"}) {
        Tap(std::string("Canvas/ChestPanel/Chests/") + chest);
    }
    Seconds(2.0f);
    EXPECT_GT(Gems(), 0) << "the gem chests paid";
    EXPECT_EQ(PlayerPrefs::GetInt("BallTrail1isUnlock", 0), 1)
        << "the first visit's top reward comes within three picks";
}

TEST_F(LevelSceneEconomyTest, TheTruckTakenForAnAdAtLevelTenDrivesTheNextLevel) {
    // No keys are stored this time, so level 10 brings the count to 1 and the chest room stays
    // shut, leaving the truck offer free to be tapped.
    PlayerPrefs::SetInt(TagIDs::NormalLevelNum, 10);
    Play(10, Script("level10.json"));
    // An ad network and the reward queue in the level scene, so a grant can be scripted.
    Make("ThreadedCallbackManager")->AddComponent<ThreadedCallbackManager>();
    auto* network = Make("Network")->AddComponent<adstest::FakeNetworkManager>();
    Seconds(13.0f);
    ASSERT_TRUE(PanelShown("Canvas/SuccessPanel"));
    EXPECT_FALSE(PanelShown("Canvas/ChestPanel"));
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::GotKeyNum), 1) << "the level's key is counted";

    Seconds(2.5f);  // the new-truck offer has popped in
    Tap("Canvas/SuccessPanel/NewCarGroup/GetNewCarButton");
    // The tap only asks for the ad. The truck must not change until the network grants the reward.
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::UsingCar, 0), 0) << "nothing before the grant";
    network->Grant();
    // The grant passes through the reward queue, so it gets two frames to be delivered.
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::UsingCar, 0), 1);
    EXPECT_FALSE(PanelShown("Canvas/SuccessPanel/NewCarGroup"));

    Seconds(0.5f);
    Tap("Canvas/SuccessPanel/Other/NextLevelButton");
    Seconds(2.2f);
    ASSERT_EQ(LevelName(), "Level11");
    EXPECT_TRUE(PanelShown("Car1")) << "the earned truck carries the balls now";
    EXPECT_FALSE(PanelShown("Car0"));
}

TEST_F(LevelSceneEconomyTest, ASkinRaffledInTheShopAndAChosenTrailShowOnTheBalls) {
    // The raffle takes 200 of these gems, which leaves the 50 checked below.
    PlayerPrefs::SetInt(TagIDs::SavedGemNum, 250);
    PlayerPrefs::SetInt("BallTrail2isUnlock", 1);  // won earlier in the chest room
    Open(1);
    MyUIManager::Instance()->OpenMainPanel();
    Tap("Canvas/MainPanel/ShopButton");
    ASSERT_TRUE(PanelShown("Canvas/ShopPanel"));
    Tap("Canvas/ShopPanel/Pages/SkinPage/UnlockRandomlyButton");
    Seconds(2.2f);
    EXPECT_EQ(Gems(), 50);
    int worn = 0;
    // The raffle picks at random, so the test searches for the skin in use. The search begins at
    // 2, so finding skin 1 in use would not count as a new one.
    for (int n = 2; n <= 9; ++n) {
        if (PlayerPrefs::GetInt("Skin" + std::to_string(n) + "isUsing", 0) == 1) {
            worn = n;
        }
    }
    ASSERT_NE(worn, 0) << "the raffle put on a new skin";
    const BallSkinInfo::BallSkinData* entry =
        BallSkinManager::Instance()->ballSkinInfo->Entry(worn - 1);
    ASSERT_NE(entry, nullptr);
    ASSERT_FALSE(Balls().empty());
    // Skin numbers start at 1 and entries at 0, so skin 4 is compared with Entry(3). Every ball in
    // the scene must carry that mesh, not just the first.
    for (const Ball* ball : Balls()) {
        EXPECT_EQ(ball->GetComponent<engine::MeshFilter>()->mesh(), entry->ballMesh);
    }

    Tap("Canvas/ShopPanel/LeftButton");
    Seconds(0.4f);
    Tap("Canvas/ShopPanel/Pages/TrailPage/TrailGroup/BallTrail2");
    for (const Ball* ball : Balls()) {
        // Counting the tagged children catches both a missing trail and a new one added beside an
        // old one; exactly one is right.
        int trails = 0;
        for (const auto& child : ball->gameObject().children()) {
            trails += child->CompareTag("Trail") ? 1 : 0;
        }
        EXPECT_EQ(trails, 1) << ball->name();
    }
    Tap("Canvas/ShopPanel/CloseButton");
    EXPECT_FALSE(PanelShown("Canvas/ShopPanel"));
}

}  // namespace
}  // namespace leveltest
