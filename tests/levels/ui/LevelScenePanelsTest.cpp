// The level scene's panels as the scene data wires them: each button is tapped where a player
// would tap it, so a wrong path, handler name or missing field shows up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/BaseAdsManager.h"
#include "core/TagIDs.h"
#include "levels/LevelBehaviour.h"
#include "levels/MyLevelManager.h"
#include "levels/ui/FailPanel.h"
#include "levels/ui/MyUIManager.h"
#include "levels/ui/PlayPanel.h"
#include "levels/ui/SettingPanel.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/ui/Text.h"
#include "tests/levels/road/LevelSceneTest.h"

namespace leveltest {
namespace {

using engine::PlayerPrefs;

// Runs the real level scene and drives its canvas by tapping objects found by path, then checks
// which panels are shown. Side effects are read back from the saved preferences, the analytics
// events and the captured log. A test calls the inherited Open with a saved level before it uses
// ui(), because ui() dereferences the manager singleton without a check. Fades and delayed labels
// need Seconds between a tap and its check.
class LevelScenePanelsTest : public LevelSceneTest {
  protected:
    static MyUIManager& ui() { return *MyUIManager::Instance(); }
    // Compares whole event texts, so a longer event that merely contains the text does not count.
    static bool Sent(const std::string& event) {
        const auto events = engine::GameAnalyticsSdk::Instance().EventTexts();
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

TEST_F(LevelScenePanelsTest, TheSceneOpensWithTheStartOverlayThePlayPanelAndTheBalance) {
    // Stored before the scene opens; the same 35 is expected on the counter label at the end of
    // the test.
    PlayerPrefs::SetInt(TagIDs::SavedGemNum, 35);
    Open(1);
    ASSERT_NE(MyUIManager::Instance(), nullptr);
    // A failed lookup throws, so these three lines prove that the panels are registered whether or
    // not they are visible.
    EXPECT_NO_THROW(ui().GetPanel<PlayPanel>());
    EXPECT_NO_THROW(ui().GetPanel<SettingPanel>());
    EXPECT_NO_THROW(ui().GetPanel<FailPanel>());
    EXPECT_TRUE(PanelShown("Canvas/StartPanel"));
    EXPECT_TRUE(PanelShown("Canvas/PlayPanel"));
    EXPECT_TRUE(PanelShown("Canvas/Game"));
    EXPECT_FALSE(PanelShown("Canvas/CoinTweenPanel")) << "the counter hides while playing";
    // The level label is filled shortly after the panel shows, not at once, so time has to pass
    // before its text is read.
    Seconds(0.6f);
    EXPECT_EQ(engine::Find("Canvas/PlayPanel/LevelText")->GetComponent<engine::Text>()->text(),
              "Level 1");

    Tap("Canvas/Game/TouchArea");
    Seconds(0.2f);
    EXPECT_FALSE(PanelShown("Canvas/StartPanel")) << "the first press fades the overlay";

    // Closing the play panel swaps the two views: the gem counter comes back and the game area
    // goes.
    ui().ClosePlayPanel();
    EXPECT_TRUE(PanelShown("Canvas/CoinTweenPanel"));
    EXPECT_FALSE(PanelShown("Canvas/Game"));
    // ASSERT ends the test here if either link is unset, before the next line would dereference
    // it.
    ASSERT_TRUE(ui().coinTweenPanel && ui().coinTweenPanel->coinNumText);
    EXPECT_EQ(ui().coinTweenPanel->coinNumText->text(), "35");
}

TEST_F(LevelScenePanelsTest, HomeScreenSettingsSwitchSoundAndVibrationAndLeadBackHome) {
    Open(1);
    ui().OpenMainPanel();
    EXPECT_TRUE(PanelShown("Canvas/MainPanel"));
    EXPECT_FALSE(PanelShown("Canvas/PlayPanel"));

    Tap("Canvas/MainPanel/SettingsButton");
    ASSERT_TRUE(PanelShown("Canvas/SettingPanel"));
    Tap("Canvas/SettingPanel/SoundToggle");
    // The default of 1 means an unset key reads as on, so a 0 here proves that the tap wrote the
    // setting.
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SoundEnable, 1), 0);
    Tap("Canvas/SettingPanel/VibrateToggle");
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::VibratorEnable, 1), 0);
    Tap("Canvas/SettingPanel/SoundToggle");
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SoundEnable, 1), 1);

    Tap("Canvas/SettingPanel/BackHomeButton");
    EXPECT_FALSE(PanelShown("Canvas/SettingPanel"));
    EXPECT_TRUE(PanelShown("Canvas/MainPanel"));
    Tap("Canvas/MainPanel/PlayButton");
    // The home screen stays active while it fades, so an immediate check would still find it
    // shown.
    Seconds(0.3f);
    EXPECT_FALSE(PanelShown("Canvas/MainPanel")) << "the home screen fades away";
}

TEST_F(LevelScenePanelsTest, ThePlayPanelsReplayRebuildsTheLevelFromTheHomeScreen) {
    Open(2);
    // A handle turns false once its object is destroyed, which is how the check after the tap
    // tells a rebuilt level from a kept one.
    const engine::Handle<LevelBehaviour> first = MyLevelManager::Instance()->_currentLevel;
    // Must exist before the tap, since it is the tap that logs the line looked for below.
    const engine::LogCapture log;
    Tap("Canvas/PlayPanel/ReplayButton");
    // Logged as the lose dialog's replay logs it: "Replay" and the ad manager's text.
    EXPECT_TRUE(
        log.hasLine(engine::LogLevel::Info, "Replay" + BaseAdsManager::INSTANCE().ToString()));
    EXPECT_FALSE(first) << "the level was rebuilt";
    EXPECT_TRUE(MyLevelManager::Instance()->_currentLevel);
    EXPECT_TRUE(PanelShown("Canvas/MainPanel"));
    EXPECT_TRUE(Sent("Ad:Show:Interstitial:Tivra:Replay"));
    // Replaying counts as a failed attempt at level 2, although the level was not lost.
    EXPECT_TRUE(Sent("Progression:Fail:level_2"));
    EXPECT_EQ(PlayerPrefs::GetInt(TagIDs::SavedLevelNum), 2) << "the same level";
}

TEST_F(LevelScenePanelsTest, TheFailurePanelsRetryRebuildsTheLevel) {
    Open(1);
    // Opened directly through the manager, so the test does not have to lose a level first.
    ui().OpenPanel<FailPanel>();
    ASSERT_TRUE(PanelShown("Canvas/FailPanel"));
    // Taken before the tap, while the old level is still alive; afterwards it must be empty and
    // the manager must hold another level.
    const engine::Handle<LevelBehaviour> failed = MyLevelManager::Instance()->_currentLevel;
    Tap("Canvas/FailPanel/RetryButton");
    EXPECT_FALSE(PanelShown("Canvas/FailPanel"));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(MyLevelManager::Instance()->_currentLevel);
}

}  // namespace
}  // namespace leveltest
