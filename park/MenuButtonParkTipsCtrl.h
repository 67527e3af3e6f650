#pragma once
// The main menu's park button and its tip badge: the badge shows when the shortest park timer
// that was running when the player last left the park has finished since (or after every level,
// when `isEachLevelHasTips` is set). The park's timers write the three tip keys through the
// static operations here: every timer clears them when it starts, and the shortest running timer
// records itself when the park closes.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/LocalDateTime.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"

class MenuButtonParkTipsCtrl : public engine::Component {
  public:
    static constexpr std::string_view kTypeName = "MenuButtonParkTipsCtrl";
    static constexpr const char* countdownKey = "minNeedCountdowmTimer";
    static constexpr const char* lastTimerKey = "lastForbackTimer";
    static constexpr const char* checkKey = "needCheckData";
    static constexpr float kTipDelaySeconds = 1.5f;

    bool isEachLevelHasTips = false;
    engine::Handle<engine::TweenAnimation> buttonAnimation;
    engine::Handle<engine::GameObject> Tips;

    // While set, the park writes no tip keys (the tip shows after every level instead).
    static bool close() { return close_; }
    static void setClose(bool value) { close_ = value; }

    // The tip keys; every setter writes its key and flushes the store at once.
    static int minNeedCountdowmTimer();
    static void setMinNeedCountdowmTimer(int seconds);
    // Empty when the key is missing or does not read as "yyyy-MM-dd HH:mm:ss".
    static std::optional<engine::LocalDateTime> lastForbackTimer();
    static void setLastForbackTimer(const engine::LocalDateTime& local);
    static bool needCheckData();
    static void setNeedCheckData(bool value);

    // A park timer starts: nothing is waiting to be shown.
    static void EnterParkCleanData();
    // A park timer ends with `remainingTimeSeconds` left: the shortest one that is still
    // running when the park closes is recorded with the moment of closing.
    static void ForbackUpdateData(int remainingTimeSeconds);

    // Whether the shortest timer recorded at the last exit has run out since.
    static bool IsNeedShowTips();
    void EachLevelHasTips();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowTipSoon();
    void Pulse();

    static inline bool close_ = false;
};
