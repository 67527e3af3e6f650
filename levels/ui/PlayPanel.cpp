/*
 * Runs the panel shown during play and its two ways out. The rewarded skip reaches SkipLevel only
 * through the ad's reward callback, stores the result, clears the board and moves on through the
 * overridden Close, which advances the level. Replay shows an interstitial, rebuilds the level and
 * returns to the main panel without advancing. The managers are looked up at each use and may be
 * absent, in which case their step is left out.
 */
#include "levels/ui/PlayPanel.h"

#include <string>

#include "ads/BaseAdsManager.h"
#include "core/TagIDs.h"
#include "core/VibratorManager.h"
#include "levels/CameraController.h"
#include "levels/LevelAnalytics.h"
#include "levels/LevelBehaviour.h"
#include "levels/MyLevelManager.h"
#include "levels/terrain/LevelManager.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/World.h"
#include "platform/sdk/SocialSdk.h"

namespace {

constexpr const char* kGameTag = "Game";

void ReloadLevel() {
    if (MyLevelManager* levels = MyLevelManager::Instance()) {
        levels->InstantiateNewLevel();
    }
}

void OpenPlay() {
    if (MyUIManager* ui = MyUIManager::Instance()) {
        ui->OpenPlayPanel();
    }
}

}  // namespace

void PlayPanel::Awake() {
    if (engine::Button* replay = replayButton.get()) {
        replay->onClick().AddListener(engine::Delegate<void()>::Bind(this, &PlayPanel::Replay));
    }
}

// OnDisable reverses both switches made here, so a change to one belongs in the other as well.
void PlayPanel::OnEnable() {
    if (engine::GameObject* shown = game.get()) {
        shown->SetActive(true);
    }
    if (MyUIManager* ui = MyUIManager::Instance()) {
        ui->CloseCoinPanel();
    }
    // The level root of a rebuilt level appears a moment after the panel.
    Invoke("SetLevelText", kLevelTextDelay, [this] { SetLevelText(); });
}

void PlayPanel::OnDisable() {
    if (engine::GameObject* shown = game.get()) {
        shown->SetActive(false);
    }
    if (MyUIManager* ui = MyUIManager::Instance()) {
        ui->OpenCoinPanel();
    }
}

// A bonus level is recognised by the level object in the scene, not by a stored number. With no
// such object the label falls back to the stored normal level, so 12 reads "Level 12" and a new
// player sees "Level 1".
void PlayPanel::SetLevelText() {
    engine::Text* label = levelText.get();
    if (!label) {
        return;
    }
    const LevelBehaviour* level = engine::FindObjectOfType<LevelBehaviour>();
    if (level && level->isGemLevel) {
        label->setText("Bonus Level");
        return;
    }
    label->setText("Level " +
                   std::to_string(engine::PlayerPrefs::GetInt(TagIDs::NormalLevelNum, 1)));
}

void PlayPanel::OnSkipLevelButtonClick() {
    LevelAnalytics::SendNamed("click_adskip");
    // Owned by the panel: a reward that arrives after the panel is gone skips nothing.
    BaseAdsManager::INSTANCE().ShowRewardAds(
        BaseAdsManager::RewardType::SkipLevel, BaseAdsManager::RewardCallback::Owned(*this, [this] {
            // Sent when the reward is granted; the tap itself was already reported above as
            // click_adskip.
            LevelAnalytics::SendAd(engine::AnalyticsAdAction::Clicked,
                                   engine::AnalyticsAdType::RewardedVideo,
                                   "OnSkipLevelButtonClick");
            engine::SocialSdk::Instance().LogAppEvent("Ad_complete");
            SkipLevel();
        }));
}

void PlayPanel::SkipLevel() {
    if (engine::GameObject* root = engine::FindWithTag(kGameTag)) {
        // Ends with the root active, but passes it through one disable and one enable on the way.
        root->SetActive(false);
        root->SetActive(true);
    }
    // The skip is the level's result: both level numbers are stored in one step.
    if (MyLevelManager* levels = MyLevelManager::Instance()) {
        // The null payout means a skip moves past the level without crediting gems.
        levels->TakeResult(nullptr);
    }
    VibratorManager::Trigger(1);
    LevelManager* terrain = LevelManager::Instance();
    if (terrain) {
        // Play is flagged as stopped before the balls are removed and the terrain is cleared.
        terrain->isPlaying = false;
    }
    if (CameraController* camera = CameraController::Instance()) {
        camera->RemoveAllBall();
    }
    if (terrain) {
        terrain->Clear();
    }
    OpenPlay();
    LevelAnalytics::SendNamed("Level_up");
    // Runs the override below, which closes this panel and calls NextLevel. The play panel is
    // therefore asked for again afterwards, before the level is rebuilt.
    Close();
    OpenPlay();
    ReloadLevel();
}

// Counts as a failed attempt in the progression reports. The interstitial is reported as shown
// whatever the call did, since no result is checked.
void PlayPanel::Replay() {
    BaseAdsManager& ads = BaseAdsManager::INSTANCE();
    engine::Debug::Log("Replay" + ads.ToString());
    ads.ShowNormalInterstitial();
    LevelAnalytics::SendAd(engine::AnalyticsAdAction::Show, engine::AnalyticsAdType::Interstitial,
                           "Replay");
    ReloadLevel();
    LevelAnalytics::SendProgression(engine::AnalyticsProgressionStatus::Fail,
                                    "level_" + std::to_string(LevelAnalytics::SavedLevelNum()));
    MyUIManager* ui = MyUIManager::Instance();
    if (ui) {
        ui->OpenMainPanel();
    }
    // Named through the base class on purpose: the override would also call NextLevel, and a
    // replay has to stay on the same level.
    PanelBase::Close();
    if (ui) {
        ui->Close();
    }
}

void PlayPanel::Close() {
    PanelBase::Close();
    if (MyLevelManager* levels = MyLevelManager::Instance()) {
        levels->NextLevel();
    }
    if (MyUIManager* ui = MyUIManager::Instance()) {
        ui->Close();
    }
}
