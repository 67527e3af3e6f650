#pragma once
// Keeps the level's ball counts and decides loss. A level is lost when no active ball is left
// (sleeping balls do not keep it alive); a softer check offers a way out of a stuck level once
// every active ball has stood still for `checkTimeCD` seconds after the camera began to move
// down. The counts are shared by every ball, so they are static.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"

class FeedbackSoundEffects;

class BallsCountLevelManager : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "BallsCountLevelManager";

    // ---- shared counts ----
    static inline bool needCheckBalls = false;  // the loss check is on (a level runs)
    static inline int disableBallMaxNum = 0;    // most sleeping balls since the count was 0
    static inline bool isShowReplayInterface = false;
    static inline int noMoveBallsNum = 0;  // active balls counted as standing still
    static inline bool needCheckBallsMoveToShowUI = false;  // the no-move check is armed

    static int EnableBallsNum() { return enableBallsNum_; }
    // Active balls; dropping to 0 or below while a level runs loses it.
    static void SetEnableBallsNum(int value);
    static int DisableBallsNum() { return disableBallsNum_; }
    // Sleeping balls; at 0 the praise may play every step again.
    static void SetDisableBallsNum(int value);
    static BallsCountLevelManager* instance() { return instance_.get(); }

    // Both counts back to 0; `needCheck` arms the loss check (a level is being built) or
    // disarms it (a level is torn down).
    static void InitializeBallsCountManager(bool needCheck);
    // A ball counts itself in when it is enabled.
    static void InitiallyBallsState(bool isEnable);
    // A sleeping ball woke.
    static void ActivateInactiveBalls();
    // An active ball was destroyed.
    static void ActivatedBallsDestroyed();
    // Every shared count and flag back to its start value (tests).
    static void ResetForTests();

    // ---- editor values ----
    engine::Handle<engine::GameObject> replayLevelInterface;  // the lose dialog
    engine::Handle<engine::Button> buttonReplay;
    engine::Handle<FeedbackSoundEffects> soundEffects;  // the chain-reaction praise
    float checkTimeCD = 6.0f;
    engine::Handle<engine::GameObject> noBallsMoveReplayUI;  // the no-move dialog

    // ---- state ----
    float checkTimingNow = 0.0f;
    engine::Handle<engine::GameObject> mainCameraTransform;
    float cameraY = 0.0f;   // camera height 0.1 s after the level was set up
    bool uiIsShow = false;  // the no-move dialog is up or suppressed

    // Re-arms the no-move check shortly after a level build.
    void UpdateCheckValue();
    void UpDateValue();
    void Replay();
    void ButtonToCloseNoBallsMoveUI();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void ShowReplayInterfaceWhenAsked();
    void CheckToShowUI();
    bool CameraCameDown() const;

    static inline int enableBallsNum_ = 0;
    static inline int disableBallsNum_ = 0;
    static inline engine::Handle<BallsCountLevelManager> instance_;
};
