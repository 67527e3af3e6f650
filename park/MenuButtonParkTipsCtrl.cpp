/*
 * Keeps a small record in the player preferences: a remaining time, the local time at which it was
 * taken, and a flag saying whether the two count. ForbackUpdateData writes it, EnterParkCleanData
 * resets it, and IsNeedShowTips compares it with the wall-clock time elapsed when the button is
 * enabled. The static close_ flag, copied from isEachLevelHasTips in Awake, stops both writers
 * and, from level 8, makes OnEnable show the badge without consulting the record.
 */
#include "park/MenuButtonParkTipsCtrl.h"

#include <limits>

#include "core/CountdownTimer.h"
#include "core/TagIDs.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Format.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/WallClock.h"

namespace {
constexpr int kFromLevel = 8;
}

int MenuButtonParkTipsCtrl::minNeedCountdowmTimer() {
    return engine::PlayerPrefs::GetInt(countdownKey, 0);
}

void MenuButtonParkTipsCtrl::setMinNeedCountdowmTimer(int seconds) {
    engine::PlayerPrefs::SetInt(countdownKey, seconds);
    engine::PlayerPrefs::Save();
}

std::optional<engine::LocalDateTime> MenuButtonParkTipsCtrl::lastForbackTimer() {
    engine::LocalDateTime local;
    if (!engine::Format::TryParseDateTime(engine::PlayerPrefs::GetString(lastTimerKey), local)) {
        return std::nullopt;
    }
    return local;
}

void MenuButtonParkTipsCtrl::setLastForbackTimer(const engine::LocalDateTime& local) {
    engine::PlayerPrefs::SetString(lastTimerKey, engine::Format::DateTime(local));
    engine::PlayerPrefs::Save();
}

bool MenuButtonParkTipsCtrl::needCheckData() {
    return engine::PlayerPrefs::GetInt(checkKey, 0) > 0;
}

void MenuButtonParkTipsCtrl::setNeedCheckData(bool value) {
    engine::PlayerPrefs::SetInt(checkKey, value ? 1 : 0);
    engine::PlayerPrefs::Save();
}

void MenuButtonParkTipsCtrl::EnterParkCleanData() {
    if (close_) {
        return;
    }
    setNeedCheckData(false);
    // The largest int stands for no minimum yet, so the next timer to report a smaller time is
    // recorded.
    setMinNeedCountdowmTimer(std::numeric_limits<int>::max());
}

void MenuButtonParkTipsCtrl::ForbackUpdateData(int remainingTimeSeconds) {
    // Keeps a running minimum: after a reset, reports of 300, 120 and 200 store 300, then 120, and
    // turn 200 away. A missing minimum reads as 0, which no positive time is below, so nothing is
    // recorded until a reset has raised it.
    if (close_ || remainingTimeSeconds <= 0 || remainingTimeSeconds >= minNeedCountdowmTimer()) {
        return;
    }
    setMinNeedCountdowmTimer(remainingTimeSeconds);
    setLastForbackTimer(engine::WallClock::Current()->LocalNow());
    setNeedCheckData(true);
}

bool MenuButtonParkTipsCtrl::IsNeedShowTips() {
    if (!needCheckData()) {
        return false;
    }
    const auto clock = engine::WallClock::Current();
    // A missing (or unreadable) time counts as now: nothing has run out yet.
    double seconds = 0.0;
    if (const auto since = lastForbackTimer()) {
        try {
            seconds = static_cast<double>(clock->UnixMilliseconds()) / 1000.0 -
                      static_cast<double>(clock->ToUnixSeconds(*since));
        } catch (const std::exception&) {
            seconds = 0.0;
        }
    }
    // A timer recorded with 120 seconds left shows the tip once 120 seconds have passed; at 119.5
    // it is still waiting.
    return seconds >= minNeedCountdowmTimer();
}

void MenuButtonParkTipsCtrl::Awake() {
    // Must run before OnEnable, which reads the flag. Being static, it outlives this button and
    // keeps its value until setClose or the next Awake.
    close_ = isEachLevelHasTips;
}

void MenuButtonParkTipsCtrl::OnEnable() {
    engine::Button* button = GetComponent<engine::Button>();
    // Below level 8 the recorded timer decides even while close_ is set.
    if (close_ && engine::PlayerPrefs::GetInt(TagIDs::SavedLevelNum, 0) >= kFromLevel) {
        EachLevelHasTips();
        return;
    }
    if (button) {
        button->setInteractable(true);
    }
    if (IsNeedShowTips()) {
        if (engine::GameObject* badge = Tips.get()) {
            badge->SetActive(true);
        }
        ShowTipSoon();
    } else if (engine::GameObject* badge = Tips.get()) {
        badge->SetActive(false);
    }
}

void MenuButtonParkTipsCtrl::EachLevelHasTips() {
    if (engine::GameObject* badge = Tips.get()) {
        badge->SetActive(true);
    }
    if (engine::Button* button = GetComponent<engine::Button>()) {
        button->setInteractable(true);
    }
    ShowTipSoon();
}

// Without a CountdownTimer instance the badge still shows, but no pulse is started.
void MenuButtonParkTipsCtrl::ShowTipSoon() {
    if (CountdownTimer* timers = CountdownTimer::Instance()) {
        timers->StartTimer(kTipDelaySeconds,
                           CountdownTimer::Action::Bind(this, &MenuButtonParkTipsCtrl::Pulse));
    }
}

void MenuButtonParkTipsCtrl::Pulse() {
    // Any other scale left on the button is reset before the animation starts again.
    transform().setLocalScale(engine::Vector3::one());
    if (engine::TweenAnimation* pulse = buttonAnimation.get()) {
        pulse->Restart();
    }
}

void MenuButtonParkTipsCtrl::OnDisable() {
    if (close_) {
        return;
    }
    if (engine::TweenAnimation* pulse = buttonAnimation.get()) {
        // Restarting before pausing rewinds the animation, so it is held at its beginning and not
        // midway through a pulse.
        pulse->Restart();
        pulse->Pause();
    }
}
