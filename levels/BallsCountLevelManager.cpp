/*
 * Turns ball births, wake-ups and deaths into a lost level or an offer to replay. Balls report
 * through static methods that change the shared counts, and those raise flags only; Update later
 * reads the flags and shows the dialogs. Levels are framed by InitializeBallsCountManager, while
 * UpdateCheckValue must run after a build to take a fresh camera height for the no-move check.
 */
#include "levels/BallsCountLevelManager.h"

#include <algorithm>

#include "ads/BaseAdsManager.h"
#include "ads/analytics/RavoGameAnalyticsManager.h"
#include "core/FeedbackSoundEffects.h"
#include "levels/LevelAnalytics.h"
#include "levels/MyLevelManager.h"
#include "levels/ui/MyUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using RavoTivra::Analytics::RavoGameAnalyticsManager;

namespace {

// The no-move check arms once the camera has come down this far (in that band) from where it
// stood after the level was set up.
constexpr float kArmBandLow = 0.5f;
constexpr float kArmBandHigh = 0.6f;
constexpr float kSettleSeconds = 0.1f;

// The counting methods are static and can run without a manager in the scene, so callers must
// expect null here.
FeedbackSoundEffects* Praise() {
    const BallsCountLevelManager* manager = BallsCountLevelManager::instance();
    return manager ? manager->soundEffects.get() : nullptr;
}

}  // namespace

// A loss only raises the flag here; the dialog itself opens in the next Update. A later rise of
// the count does not lower the flag again.
void BallsCountLevelManager::SetEnableBallsNum(int value) {
    enableBallsNum_ = value;
    if (value <= 0 && needCheckBalls) {
        isShowReplayInterface = true;
    }
    engine::Debug::Logf("Enable Balls Num : {}", value);
}

void BallsCountLevelManager::SetDisableBallsNum(int value) {
    disableBallsNum_ = value;
    if (value == 0) {
        disableBallMaxNum = 0;
        if (FeedbackSoundEffects* praise = Praise()) {
            praise->CleanPlayedRecord();
        }
    } else if (value > 0) {
        // The peak only grows until the count returns to 0: counts of 3, 5 and 4 leave it at 5,
        // which is the base for the praise share.
        disableBallMaxNum = std::max(disableBallMaxNum, value);
    }
    engine::Debug::Logf("Disable Balls Num : {}", value);
    engine::Debug::Logf("disableMax Balls Num : {}", disableBallMaxNum);
}

// The order keeps the zero written below from counting as a loss. Disarming happens before the
// counts are cleared, arming after it. A call with `needCheck` true therefore expects the check to
// be off already.
void BallsCountLevelManager::InitializeBallsCountManager(bool needCheck) {
    isShowReplayInterface = false;
    if (!needCheck) {
        needCheckBalls = false;
    }
    SetEnableBallsNum(0);
    SetDisableBallsNum(0);
    if (needCheck) {
        needCheckBalls = true;
    }
}

void BallsCountLevelManager::InitiallyBallsState(bool isEnable) {
    if (isEnable) {
        SetEnableBallsNum(enableBallsNum_ + 1);
    } else {
        SetDisableBallsNum(disableBallsNum_ + 1);
    }
}

void BallsCountLevelManager::ActivateInactiveBalls() {
    // The woken ball joins the active count before it leaves the sleeping one.
    SetEnableBallsNum(enableBallsNum_ + 1);
    const int sleeping = disableBallsNum_;
    if (sleeping > 0) {
        // With a peak of 10 and 4 asleep, this wake-up gives 1 − 3/10 = 0.7; the last sleeper
        // gives 1. It must run before the setter below, which clears the peak and the praise
        // record at 0.
        if (FeedbackSoundEffects* praise = Praise()) {
            // The share of the peak sleeping count woken so far, this ball included.
            praise->StartCheck(1.0f - static_cast<float>(sleeping - 1) /
                                          static_cast<float>(disableBallMaxNum));
        }
    }
    SetDisableBallsNum(sleeping - 1);
}

void BallsCountLevelManager::ActivatedBallsDestroyed() {
    SetEnableBallsNum(enableBallsNum_ - 1);
}

void BallsCountLevelManager::ResetForTests() {
    needCheckBalls = false;
    disableBallMaxNum = 0;
    isShowReplayInterface = false;
    noMoveBallsNum = 0;
    needCheckBallsMoveToShowUI = false;
    enableBallsNum_ = 0;
    disableBallsNum_ = 0;
    instance_.reset();
}

void BallsCountLevelManager::Awake() {
    instance_ = this;
    if (buttonReplay) {
        buttonReplay->onClick().AddListener(
            engine::Delegate<void()>::Bind(this, &BallsCountLevelManager::Replay));
    }
    UpdateCheckValue();
}

void BallsCountLevelManager::OnEnable() {
    if (replayLevelInterface) {
        replayLevelInterface->SetActive(false);
    }
    isShowReplayInterface = false;
}

void BallsCountLevelManager::UpdateCheckValue() {
    // Dropping the pending call first means that several calls in a row lead to one sample, taken
    // 0.1 s after the last of them.
    CancelInvoke();
    Invoke("UpDateValue", kSettleSeconds, [this] { UpDateValue(); });
}

void BallsCountLevelManager::UpDateValue() {
    needCheckBallsMoveToShowUI = false;
    mainCameraTransform = engine::FindWithTag("MainCamera");
    uiIsShow = false;
    // Without a camera the old height stays, but CameraCameDown then refuses to arm.
    if (mainCameraTransform) {
        cameraY = mainCameraTransform->transform().position().y;
    }
}

void BallsCountLevelManager::Update() {
    ShowReplayInterfaceWhenAsked();
    CheckToShowUI();
}

void BallsCountLevelManager::ShowReplayInterfaceWhenAsked() {
    // Acts only when the dialog and the flag differ, so the steps below run once per change and
    // not every frame.
    if (!replayLevelInterface || replayLevelInterface->activeSelf() == isShowReplayInterface) {
        return;
    }
    replayLevelInterface->SetActive(isShowReplayInterface);
    if (isShowReplayInterface) {
        needCheckBallsMoveToShowUI = false;
    }
}

bool BallsCountLevelManager::CameraCameDown() const {
    // A start height of 0 or less never arms the check.
    if (!mainCameraTransform || cameraY <= 0.0f) {
        return false;
    }
    const float now = mainCameraTransform->transform().position().y;
    // Both bounds are strict. From a start height of 10, a camera at 9.45 arms the check, while
    // 9.5 and 9.4 do not.
    return now + kArmBandLow < cameraY && cameraY < now + kArmBandHigh;
}

void BallsCountLevelManager::CheckToShowUI() {
    if (uiIsShow) {
        return;
    }
    // Once armed, the flag holds even if the camera leaves the band, and the standing time is
    // counted from the next frame.
    if (!needCheckBallsMoveToShowUI) {
        needCheckBallsMoveToShowUI = CameraCameDown();
        return;
    }
    // One moving ball is enough to restart the wait from zero, so the standing time has to be
    // unbroken.
    if (noMoveBallsNum != enableBallsNum_) {
        checkTimingNow = 0.0f;
        return;
    }
    if (checkTimingNow < checkTimeCD) {
        checkTimingNow += engine::Time::deltaTime();
        return;
    }
    if (noBallsMoveReplayUI) {
        noBallsMoveReplayUI->SetActive(true);
    }
    // Set even when no dialog is assigned, which ends the check until the next sample or until the
    // dialog is closed.
    uiIsShow = true;
}

void BallsCountLevelManager::Replay() {
    BaseAdsManager& ads = BaseAdsManager::INSTANCE();
    engine::Debug::Log("Replay" + ads.ToString());
    ads.ShowNormalInterstitial();
    LevelAnalytics::SendAd(engine::AnalyticsAdAction::Show, engine::AnalyticsAdType::Interstitial,
                           "Replay");
    // The level, analytics and UI singletons may each be absent, and their step is then skipped;
    // the ads manager is used without such a check.
    if (MyLevelManager* levels = MyLevelManager::Instance()) {
        levels->InstantiateNewLevel();
    }
    const int level = LevelAnalytics::SavedLevelNum();
    LevelAnalytics::SendProgression(engine::AnalyticsProgressionStatus::Fail,
                                    "level_" + std::to_string(level));
    if (RavoGameAnalyticsManager* ravo = RavoGameAnalyticsManager::Instance()) {
        ravo->TrackGameLevelFailed(level);
    }
    if (MyUIManager* ui = MyUIManager::Instance()) {
        ui->OpenMainPanel();
        ui->Close();
    }
}

void BallsCountLevelManager::ButtonToCloseNoBallsMoveUI() {
    if (noBallsMoveReplayUI) {
        noBallsMoveReplayUI->SetActive(false);
    }
    checkTimingNow = 0.0f;
    uiIsShow = false;
    // Arms the check directly, without waiting for the camera band again. If the balls still
    // stand, the dialog returns after another full `checkTimeCD`.
    needCheckBallsMoveToShowUI = true;
}
